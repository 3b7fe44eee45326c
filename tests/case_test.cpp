// Evidence, inventory, the witness pages and the ending, as the player meets them.
#include <gtest/gtest.h>

#include "case/conversation_view.h"
#include "case/conversations.h"
#include "case/ending_texts.h"
#include "case/evidence.h"
#include "play/dispatch.h"
#include "support/game_runner.h"
#include "world/movement.h"

namespace ashwicket {
namespace {

using testing::GameHarness;

// Runs one command in a room, with these items already carried.
void RunCommand(GameHarness& h, int room, const char* command,
                std::vector<Item> carried = {}) {
  // Only DispatchCommand runs, on a command set straight into the state, so callers pass it
  // already upper-case and trimmed; the carried flags are set once StartPlaying has put the player
  // in the room.
  h.StartPlaying(room);
  for (Item item : carried) h.game.state.carried[item] = true;
  h.game.state.command = command;
  h.RunPiece(DispatchCommand);
}

TEST(Inventory, ListsCarriedItemsInTableOrder) {
  // Listed in another order than the expected page, so the page's order comes from the item table,
  // not from this vector.
  const std::vector<Item> all = {Item::Ring, Item::Doll, Item::Drawing, Item::Ticket, Item::Pistol};
  // The page is compared as a prefix of rows 1-9; with nothing carried, the header's empty line
  // runs straight into the empty line before PRESS ANY KEY..., giving three line ends in a row.
  struct Case {
    std::vector<Item> carried;
    const char* page;
  } cases[] = {
      {{}, "INVENTORY...\n\n\nPRESS ANY KEY..."},
      {all,
       "INVENTORY...\n\nDrawing\nEmpty Pistol\nChild's Doll\nTrain Ticket\nWedding Ring\n\nPRESS "
       "ANY KEY..."},
      {{Item::Ring, Item::Doll},
       "INVENTORY...\n\nChild's Doll\nWedding Ring\n\nPRESS ANY KEY..."},
  };
  for (const Case& c : cases) {
    for (const char* command : {"INVENTORY", "INV", "ITEMS", "I"}) {
      GameHarness h;
      RunCommand(h, 15, command, c.carried);
      EXPECT_EQ(h.Rows(1, 10).substr(0, std::string(c.page).size()), c.page) << command;
      // The row right after the first PRESS ANY KEY... must be empty.
      EXPECT_EQ(h.Rows(1, 25).find("PRESS ANY KEY...\n\n"), h.Rows(1, 25).find("PRESS ANY KEY..."));
    }
  }
}

// The command table's tests of one handler.
std::vector<CommandTest> TestsOf(Handler handler) {
  std::vector<CommandTest> tests;
  for (const CommandTest& test : DispatchTable()) {
    if (test.handler == handler) tests.push_back(test);
  }
  return tests;
}

TEST(Evidence, ExamineShowsTheDescriptionOnlyInItsRoomWhileItLies) {
  for (const CommandTest& test : TestsOf(Handler::ExamineEvidence)) {
    // Each examine row is checked three ways: in its own room with the item lying there, in
    // another room, and in its own room with the item already carried.
    const EvidenceItem& item = Evidence(*test.item);
    const std::string command(test.words[0]);
    GameHarness inRoom;
    RunCommand(inRoom, test.room, command.c_str());
    // A description of three lines fills rows 1-3, and row 4 must then be empty.
    for (std::size_t i = 0; i < item.description.size(); ++i) {
      EXPECT_EQ(inRoom.Row(static_cast<int>(i) + 1), item.description[i]) << command;
    }
    EXPECT_EQ(inRoom.Row(static_cast<int>(item.description.size()) + 1), "") << command;

    GameHarness elsewhere;
    // Room 3 is swapped for 4, so the other room always differs from the row's own.
    RunCommand(elsewhere, test.room == 3 ? 4 : 3, command.c_str());
    // Rows(1, 25) covers rows 1-24, so a screen with nothing printed reads as 24 line ends.
    EXPECT_EQ(elsewhere.Rows(1, 25), std::string(24, '\n')) << command;

    GameHarness taken;
    RunCommand(taken, test.room, command.c_str(), {item.item});
    EXPECT_EQ(taken.Rows(1, 25), std::string(24, '\n')) << command;
  }
}

TEST(Evidence, TakeMarksCarriedOnceAndConfirms) {
  for (const CommandTest& test : TestsOf(Handler::TakeEvidence)) {
    const EvidenceItem& item = Evidence(*test.item);
    for (std::string_view take : test.words) {
      // A row's words sit in fixed slots, and the unused slots hold empty text.
      if (take.empty()) continue;
      const std::string command(take);
      GameHarness h;
      h.StartPlaying(test.room);
      // A marker on row 1 shows whether the take cleared the screen: it survives only when
      // takeClearsScreen is false, and the confirmation then lands on row 2.
      h.console.PrintLine("turn screen");
      h.game.state.command = command;
      const auto outcome = h.RunPiece(DispatchCommand);
      EXPECT_FALSE(outcome.ended);
      // An at_s of 0.0 means the piece ended without the clock moving, so the take did not wait
      // for a key.
      EXPECT_EQ(outcome.at_s, 0.0) << "no page wait after a take: " << command;
      EXPECT_TRUE(h.game.state.carried[item.item]) << command;
      const int confirmationRow = item.takeClearsScreen ? 1 : 2;
      EXPECT_EQ(h.Row(confirmationRow), item.confirmation) << command;
      EXPECT_EQ(h.Row(1) == "turn screen", !item.takeClearsScreen) << command;

      // Clearing first makes any output of the repeated take visible; the item must stay carried
      // with nothing printed.
      h.console.Clear();  // a second take does nothing
      h.RunPiece(DispatchCommand);
      EXPECT_EQ(h.Rows(1, 25), std::string(24, '\n')) << command;
      EXPECT_TRUE(h.game.state.carried[item.item]);
    }
    GameHarness elsewhere;
    // Room 10 is swapped for 11 so the room differs from the row's own; there the take must not
    // mark the item carried.
    RunCommand(elsewhere, test.room == 10 ? 11 : 10, std::string(test.words[0]).c_str());
    EXPECT_FALSE(elsewhere.game.state.carried[item.item]) << item.listName;
  }
}

TEST(Evidence, TakingOneItemOfRoomElevenLeavesTheOther) {
  GameHarness h;
  // Room 11 holds both the drawing and the pistol; taking one must leave the other examinable,
  // with its first description line on row 1.
  RunCommand(h, 11, "TAKE PISTOL");
  EXPECT_TRUE(h.game.state.carried[Item::Pistol]);
  EXPECT_FALSE(h.game.state.carried[Item::Drawing]);
  h.game.state.command = "EXAMINE DRAWING";
  h.RunPiece(DispatchCommand);
  EXPECT_EQ(h.Row(1), Evidence(Item::Drawing).description[0]);
}

TEST(Conversations, EachPageShowsPassageThenOneEmptyLineAndItsHints) {
  for (const CommandTest& test : TestsOf(Handler::ShowConversationPage)) {
    const ConversationPage& page = NumberedPage(test.page);
    GameHarness h;
    RunCommand(h, test.room, std::string(test.words[0]).c_str());
    std::string expected;
    for (std::string_view line : page.passage) expected += std::string(line) + "\n";
    // The empty line between passage and hints appears only when there are hints.
    if (!page.hints.empty()) expected += "\n";
    for (std::string_view hint : page.hints) expected += std::string(hint) + "\n";
    // Three passage lines and two hints make 3 + 1 + 2 = 6 rows; Rows(1, 7) then covers rows 1-6.
    const int rows =
        static_cast<int>(page.passage.size() + (page.hints.empty() ? 0 : 1 + page.hints.size()));
    EXPECT_EQ(h.Rows(1, rows + 1), expected) << test.words[0];
  }
}

// The same words lead to different pages by room: ASK ABOUT VICTIM gives page 3 in room 1, page 6
// in room 3 and nothing in room 2, where row 1 stays empty.
TEST(Conversations, TheRoomDecidesWhoAnswers) {
  struct Case {
    int room;
    const char* command;
    int page;  // its number, 0 for none
  } cases[] = {
      {1, "ASK ABOUT VICTIM", 3},        {3, "ASK ABOUT VICTIM", 6},
      {2, "ASK ABOUT VICTIM", 0},        {1, "TALK TO OFFICER GRANT", 2},
      {2, "TALK TO OFFICER GRANT", 0},   {5, "WHAT TIME DID YOU HEAR THE GUNSHOTS", 9},
      {18, "TALK TO WILSON", 0},         {18, "TALK TO PHIL", 20},
      {18, "DID YOU HEAR ANYTHING", 21}, {14, "WHERE DID YOU SEE HIM GO", 18},
      {12, "TALK TO PHIL", 0},           {12, "TALK TO WILSON", 13},
  };
  for (const Case& c : cases) {
    GameHarness h;
    RunCommand(h, c.room, c.command);
    const std::string expected = c.page == 0 ? "" : std::string(NumberedPage(c.page).passage[0]);
    EXPECT_EQ(h.Row(1), expected) << c.room << " " << c.command;
  }
  // Rows(1, 2) is row 1 alone, so page 18 must start with exactly this line.
  GameHarness margo;
  RunCommand(margo, 14, "WHERE DID YOU SEE HIM GO");
  EXPECT_EQ(margo.Rows(1, 2), "Out the front.\n");
}

// Keys still waiting when a conversation page starts are thrown away; the look page, which
// waits with WaitForNextKey, takes such a key at once.
TEST(Conversations, KeysTypedAheadDoNotDismissThePage) {
  const ConversationPage& page = NumberedPage(4);
  GameHarness h;
  h.StartPlaying(3);
  h.backend.TypeAt(0.0, "abc");
  const auto outcome = h.RunPiece([&](Game& g) { ShowConversationPage(g, page); });
  EXPECT_FALSE(outcome.ended);
  EXPECT_EQ(h.Row(1), page.passage[0]);
  EXPECT_EQ(h.console.PollCharacter(), "") << "all three were thrown away";

  GameHarness look;
  look.StartPlaying(3);
  look.backend.TypeAt(0.0, "abc");
  // With the same keys waiting, the look page's wait uses up 'a', so 'b' comes next from the
  // queue.
  look.RunPiece(ShowExits);
  EXPECT_EQ(look.console.PollCharacter(), "b") << "the look page took the first key";
}

std::string PageRows(const std::span<const std::string_view> page) {
  // Builds text in the form Rows returns: each line followed by a line end.
  std::string text;
  for (std::string_view line : page) text += std::string(line) + "\n";
  return text;
}

// From a new game: S, E, PRESENT EVIDENCE plays the whole ending with nothing carried.
TEST(Ending, PresentEvidenceAtTheDeskPlaysBothPagesInYellowOnBlue) {
  // In the second case the limit runs out at 1801 s, 1800 s after the opening key; the accusation
  // comes at 1798 s and the first page is left at 1921 s, yet the whole ending still plays.
  struct Case {
    double endingKey_s;  // the key that leaves the first page
    double presentAt_s;  // when the accusation is typed
  } cases[] = {{30.0, 4.0}, {1800.0 + 1.0 + 120.0, 1800.0 + 1.0 - 3.0}};  // the second: 3 s left
  for (const Case& c : cases) {
    GameHarness h;
    h.backend.TypeAt(1.0, "x");
    h.backend.TypeAt(2.0, "s\n");
    h.backend.TypeAt(3.0, "e\n");
    h.backend.TypeAt(c.presentAt_s, "  present evidence \n");
    // Stopping one second before the ending key leaves the first page on screen; the accusation
    // was typed with spaces around it.
    h.backend.StopAt(c.endingKey_s - 1.0);
    EXPECT_FALSE(h.Run().ended);
    EXPECT_EQ(h.Rows(1, 17), PageRows(FirstEndingPage()));
    // Column 80 shows the blue background fills whole rows, not only the text.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(h.Screen().At(row, 80).bg, ColourNumber(Colour::Blue));
      EXPECT_EQ(h.Screen().At(row, 1).fg, ColourNumber(Colour::Yellow));
    }

    GameHarness whole;
    whole.backend.TypeAt(1.0, "x");
    whole.backend.TypeAt(2.0, "s\n");
    whole.backend.TypeAt(3.0, "e\n");
    whole.backend.TypeAt(c.presentAt_s, "present evidence\n");
    // Three keys five seconds apart: the run must last until at least the third, at endingKey_s +
    // 10 s.
    whole.backend.TypeAt(c.endingKey_s, "a");
    whole.backend.TypeAt(c.endingKey_s + 5.0, "b");
    whole.backend.TypeAt(c.endingKey_s + 10.0, "c");
    const auto outcome = whole.Run();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_GE(outcome.at_s, c.endingKey_s + 10.0);
    EXPECT_EQ(whole.Rows(1, 9), PageRows(SecondEndingPage()));
    EXPECT_EQ(whole.Row(25), "Press any key to continue");
    EXPECT_EQ(whole.Screen().At(25, 1), (Cell{'P', 14, 1}));
    EXPECT_EQ(whole.Screen().At(25, 80), (Cell{' ', 14, 1}));
  }
}

TEST(Ending, PresentEvidenceElsewhereDoesNothing) {
  for (int room : {2, 4}) {
    GameHarness h;
    RunCommand(h, room, "PRESENT EVIDENCE");
    EXPECT_EQ(h.game.state.currentRoom, room);
    // Nothing is printed and the foreground stays dark grey, so no ending colours were set.
    EXPECT_EQ(h.Rows(1, 25), std::string(24, '\n'));
    EXPECT_EQ(h.Screen().Foreground(), Colour::DarkGrey);
  }
}

}  // namespace
}  // namespace ashwicket
