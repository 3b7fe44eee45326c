// The command table's rows and order, the matching rule, the quit words and the help page.
#include "play/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "case/conversations.h"
#include "case/evidence.h"
#include "play/help_page.h"
#include "world/room_texts.h"
#include "play/game_loop.h"
#include "support/game_runner.h"

namespace ashwicket {
namespace {

using testing::GameHarness;

// One expected table row, its words listed without the empty slots the real rows may hold.
struct Row {
  std::vector<std::string_view> words;
  int room;
  std::optional<Item> item;
};

// The table as the game must walk it, in order.
const std::vector<Row> kExpectedTable = {
    {{"END", "QUIT", "EXIT", "Q"}, kAnyRoom, {}},
    {{"HELP", "H", "?"}, kAnyRoom, {}},
    {{"LOOK AROUND", "LOOK", "L"}, kAnyRoom, {}},
    {{"INVENTORY", "INV", "ITEMS", "I"}, kAnyRoom, {}},
    {{"GO NORTH", "NORTH", "N"}, kAnyRoom, {}},
    {{"GO EAST", "EAST", "E"}, kAnyRoom, {}},
    {{"GO SOUTH", "SOUTH", "S"}, kAnyRoom, {}},
    {{"GO WEST", "WEST", "W"}, kAnyRoom, {}},
    {{"EXAMINE DRAWING"}, 11, Item::Drawing},
    {{"EXAMINE EMPTY PISTOL"}, 11, Item::Pistol},
    {{"EXAMINE CHILDS DOLL"}, 5, Item::Doll},
    {{"EXAMINE TRAIN TICKET"}, 3, Item::Ticket},
    {{"EXAMINE WEDDING RING"}, 10, Item::Ring},
    {{"EXAMINE OFFICER GRANT"}, 1, {}},
    {{"TALK TO OFFICER GRANT"}, 1, {}},
    {{"ASK ABOUT VICTIM"}, 1, {}},
    {{"EXAMINE INN KEEPER"}, 3, {}},
    {{"TALK TO INN KEEPER"}, 3, {}},
    {{"ASK ABOUT VICTIM"}, 3, {}},
    {{"EXAMINE MRS. GREEN"}, 5, {}},
    {{"TALK TO MRS. GREEN"}, 5, {}},
    {{"WHAT TIME DID YOU HEAR THE GUNSHOTS"}, 5, {}},
    {{"EXAMINE MR. GREEN"}, 5, {}},
    {{"TALK TO MR. GREEN"}, 5, {}},
    {{"EXAMINE WILSON"}, 12, {}},
    {{"TALK TO WILSON"}, 12, {}},
    {{"IN A TRANCE"}, 12, {}},
    {{"EXAMINE MARGO"}, 14, {}},
    {{"TALK TO MARGO"}, 14, {}},
    {{"WHAT DID YOU SEE"}, 14, {}},
    {{"WHERE DID YOU SEE HIM GO"}, 14, {}},
    {{"EXAMINE PHIL"}, 18, {}},
    {{"TALK TO PHIL"}, 18, {}},
    {{"DID YOU HEAR ANYTHING"}, 18, {}},
    {{"TAKE DRAWING"}, 11, Item::Drawing},
    {{"TAKE EMPTY PISTOL", "TAKE PISTOL"}, 11, Item::Pistol},
    {{"TAKE CHILDS DOLL"}, 5, Item::Doll},
    {{"TAKE TRAIN TICKET"}, 3, Item::Ticket},
    {{"TAKE WEDDING RING", "TAKE RING"}, 10, Item::Ring},
    {{"PRESENT EVIDENCE"}, 3, {}},
};

TEST(DispatchTable, HoldsItsTestsInOrder) {
  const auto table = DispatchTable();
  // Sizes must match first, since the loop indexes both tables with the same i.
  ASSERT_EQ(table.size(), kExpectedTable.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::vector<std::string_view> words;
    for (std::string_view w : table[i].words) {
      // Empty slots are dropped before comparing, so a row's words need not fill every slot.
      if (!w.empty()) words.push_back(w);
    }
    EXPECT_EQ(words, kExpectedTable[i].words) << "row " << i + 1;
    EXPECT_EQ(table[i].room, kExpectedTable[i].room) << "row " << i + 1;
    // An empty optional on both sides also counts as equal.
    EXPECT_TRUE(table[i].item == kExpectedTable[i].item) << "row " << i + 1;
  }
}

// Every page and every item is reached by the table, each page by one test, each item by one
// examine and one take test; a test's item is the one its handler works on.
TEST(DispatchTable, ReachesEveryPageAndItemOnce) {
  // Indexed by page number, so slot 0 stays unused and a table of N pages needs N + 1 slots.
  std::vector<int> pageTests(ConversationPages().size() + 1);
  std::map<std::pair<Handler, Item>, int> itemTests;
  for (const CommandTest& test : DispatchTable()) {
    if (test.handler == Handler::ShowConversationPage) {
      ASSERT_GE(test.page, 1) << test.words[0];
      ASSERT_LT(test.page, static_cast<int>(pageTests.size())) << test.words[0];
      // The ASSERTs above keep the index within 1..N before it is used.
      ++pageTests[static_cast<std::size_t>(test.page)];
    }
    const bool onItem =
        test.handler == Handler::ExamineEvidence || test.handler == Handler::TakeEvidence;
    EXPECT_EQ(test.item.has_value(), onItem) << test.words[0];
    if (onItem && test.item) ++itemTests[{test.handler, *test.item}];
  }
  // Counting the slots that hold exactly 1 and matching N shows that no page is missing or reached
  // twice.
  EXPECT_EQ(std::count(pageTests.begin() + 1, pageTests.end(), 1),
            static_cast<long>(ConversationPages().size()));
  for (Item item : kAllItems) {
    // std::map's operator[] starts a missing pair at 0, so an item with no row fails this count.
    EXPECT_EQ((itemTests[{Handler::ExamineEvidence, item}]), 1) << Evidence(item).listName;
    EXPECT_EQ((itemTests[{Handler::TakeEvidence, item}]), 1) << Evidence(item).listName;
  }
}

// An item is examined and taken in the room whose text shows it lying there.
TEST(DispatchTable, ItemsAreExaminedAndTakenWhereTheyLie) {
  // A row with an item must name a room whose block has an evidence line for that very item.
  for (const CommandTest& test : DispatchTable()) {
    if (!test.item) continue;
    const auto block = RoomBlock(test.room);
    EXPECT_TRUE(std::any_of(block.begin(), block.end(), [&](const RoomLine& line) {
      return line.shownWhileUncarried == test.item;
    })) << test.words[0] << " in room " << test.room;
  }
}

// Commands that match nothing leave the state alone and print nothing.
TEST(DispatchCommand, UnmatchedInputChangesNothing) {
  // Matching is on the whole command: two spaces, extra words, a prefix or punctuation match
  // nothing, and TALK TO PHIL and PRESENT EVIDENCE do nothing in room 12, since their rows name
  // rooms 18 and 3.
  for (const char* command : {"", "TALK", "USE DRAWING", "READ TICKET", "GO  NORTH", "NORTHWARD",
                              "GO N", "TAKE THE RING", "QUITE", "STOP", "BYE", "TALK TO PHIL",
                              "PRESENT EVIDENCE", "EXAMINE PISTOL", "EXAMINE RING", "LOOK."}) {
    GameHarness h;
    h.StartPlaying(12);
    h.game.state.command = command;
    const auto outcome = h.RunPiece(DispatchCommand);
    EXPECT_FALSE(outcome.ended) << command;
    EXPECT_EQ(h.game.state.currentRoom, 12) << command;
    // A blank screen of 24 line ends shows that nothing was printed.
    EXPECT_EQ(h.Rows(1, 25), std::string(24, '\n')) << command;
  }
}

TEST(DispatchCommand, QuitWordsEndAtOnceOverTheKeptTurnScreen) {
  for (const char* typed : {"END", "quit", "  QUIT  ", "exit", "q"}) {
    GameHarness h;
    // The x at 1.0 s leaves the opening page; the quit word follows at 2.0 s.
    h.backend.TypeAt(1.0, "x");
    h.backend.TypeAt(2.0, std::string(typed) + "\n");
    h.backend.TypeAt(10.0, "k");
    const auto outcome = h.Run();
    EXPECT_TRUE(outcome.ended) << typed;
    EXPECT_EQ(outcome.status, 0) << typed;
    // Ending within 0.051 s of 10.05 s means the key at 10.0 s closes the game at most 0.101 s
    // later.
    EXPECT_NEAR(outcome.at_s, 10.05, 0.051) << "ends on the key after the message: " << typed;
    // A row of the screen kept under the quit message on row 25.
    EXPECT_EQ(h.Row(10), "                               Ashwicket") << typed;
    EXPECT_EQ(h.Row(25), "Press any key to continue") << typed;
    EXPECT_EQ(h.Screen().At(25, 1).fg, ColourNumber(Colour::DarkGrey));
  }
  // Near misses of the quit words keep the game running and leave row 25 empty.
  for (const char* typed : {"QUITE", "BYE", "Q Q"}) {
    GameHarness h;
    h.backend.TypeAt(1.0, "x");
    h.backend.TypeAt(2.0, std::string(typed) + "\n");
    h.backend.StopAt(8.0);
    EXPECT_FALSE(h.Run().ended) << typed;
    EXPECT_EQ(h.Row(25), "") << typed;
  }
}

TEST(HelpPage, ShowsTheCommandsAndWaitsForAFreshKey) {
  for (const char* typed : {"help", "H", "?"}) {
    GameHarness h;
    h.backend.TypeAt(1.0, "x");
    h.backend.TypeAt(2.0, std::string(typed) + "\n");  // no further key: the page must stay
    h.Run();
    EXPECT_EQ(h.Row(1), "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...") << typed;
    EXPECT_EQ(h.Row(4), "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION");
    EXPECT_EQ(h.Row(15), "PRESS ANY KEY...");
    EXPECT_EQ(h.Row(16), "");
    // On rows 3-13 the dash sits at the same column, zero-based 29, so every description lines up.
    for (int row = 3; row <= 13; ++row) EXPECT_EQ(h.Screen().RowText(row).substr(29, 2), "- ");
  }
  GameHarness h;  // a key brings back the same turn screen
  h.backend.TypeAt(1.0, "x");
  h.backend.TypeAt(2.0, "s\n");
  // The S at 2.0 s moves to room 2 before help is typed, so the restored screen is room 2's.
  h.backend.TypeAt(4.0, "help\n");
  h.backend.TypeAt(8.0, "z");
  h.backend.StopAt(9.0);
  h.Run();
  EXPECT_EQ(h.Row(15), "If you are stuck just type HELP.");
  EXPECT_EQ(h.Row(11), "                                      N");  // room 2
  EXPECT_EQ(h.Row(13), "");
}

}  // namespace
}  // namespace ashwicket
