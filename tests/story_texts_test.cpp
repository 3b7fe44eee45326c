// Shape checks of the story texts: line counts, exact longest lines, openings and exact lines.
#include "play/story_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/conversations.h"
#include "case/ending_texts.h"
#include "game/game_state.h"
#include "play/dispatch.h"
#include "world/room_texts.h"

namespace ashwicket {
namespace {

// A line of 80 characters would fill the console's last column, so every checked line must be 79
// characters or fewer.
constexpr std::size_t kConsoleWidth = 80;
// Room lines must stay within this tighter limit as well as within the console width.
constexpr std::size_t kRoomLineLimit = 72;

// The longest line must be exactly `longest` long and the only line of that length, and no
// line may reach the console's last column or end in a blank.
void ExpectLineLengths(std::span<const std::string_view> lines, std::size_t longest) {
  // Each line is at most longest, so a count of exactly 1 proves that longest is the maximum and
  // that only one line has it. An empty span counts 0 and fails.
  std::size_t atLongest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + std::string(lines[i]) + "\"");
    EXPECT_LE(lines[i].size(), longest);
    EXPECT_LT(lines[i].size(), kConsoleWidth);
    // Empty lines are skipped because back() on an empty view is undefined.
    if (!lines[i].empty()) {
      EXPECT_NE(lines[i].back(), ' ');
    }
    if (lines[i].size() == longest) ++atLongest;
  }
  EXPECT_EQ(atLongest, 1u) << "exactly one line must be the longest";
}

// Rows are numbered from 1 to match the cases' emptyRows, and a page with no empty line gives an
// empty vector.
std::vector<std::size_t> EmptyRows(std::span<const std::string_view> lines) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) rows.push_back(i + 1);
  }
  return rows;
}

// Each page is checked for its exact line count, opening, empty rows and longest line.
TEST(StoryTexts, PagesHaveTheirShape) {
  struct Case {
    const char* name;
    std::span<const std::string_view> lines;
    std::size_t count;
    std::size_t longest;
    std::string_view opening;
    std::vector<std::size_t> emptyRows;  // counted from 1
  };
  // clang-format off
  const Case cases[] = {
      {"opening story", OpeningStory(), 10, 70, "Sunday, August 20th, 1988. I recieved a", {}},
      {"death page", DeathPage(), 4, 75, "The power goes out...you hear someone running", {}},
      {"first ending page", FirstEndingPage(), 16, 76, "You walk down the long hallway of the",
       {4, 6, 10, 13}},
      {"second ending page", SecondEndingPage(), 8, 76, "As the Inn Keepers is arrested, you",
       {5, 7}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A wrong count ends the whole test here, because ASSERT returns from the test body, before
    // lines[0] could be read out of range.
    ASSERT_EQ(c.lines.size(), c.count);
    // The opening is matched as a prefix, compared verbatim with its spelling as it stands.
    EXPECT_TRUE(c.lines[0].starts_with(c.opening)) << c.lines[0];
    EXPECT_EQ(EmptyRows(c.lines), c.emptyRows);
    ExpectLineLengths(c.lines, c.longest);
  }
}

TEST(StoryTexts, ClosingPagesKeepTheirSpeechAndExactLines) {
  const auto first = FirstEndingPage();
  const auto second = SecondEndingPage();
  // Both sizes are asserted first because the checks below index fixed lines, up to 15 and 7.
  ASSERT_EQ(first.size(), 16u);
  ASSERT_EQ(second.size(), 8u);

  // Speeches open with a hyphen and close with one; the last one ends open on "It's over.".
  EXPECT_TRUE(first[4].starts_with("-What can I do you for Detective?-")) << first[4];
  EXPECT_GT(first[4].size(), std::string_view("-What can I do you for Detective?-").size())
      << "the greeting is followed by who asked it";
  EXPECT_TRUE(first[6].starts_with("-") && first[6].ends_with("-")) << first[6];
  EXPECT_TRUE(first[10].starts_with("-")) << first[10];
  EXPECT_TRUE(first[11].ends_with("-")) << first[11];
  EXPECT_TRUE(first[13].starts_with("-")) << first[13];
  EXPECT_TRUE(first[15].ends_with("It's over.")) << first[15];
  // No line of either closing page may contain a double quote; speech is marked with hyphens.
  for (const auto& page : {first, second}) {
    for (std::string_view line : page) EXPECT_EQ(line.find('"'), std::string_view::npos) << line;
  }

  // Indices count from 0, so these are the sixth and eighth lines, each just after the empty rows
  // 5 and 7 that PagesHaveTheirShape counts from 1.
  EXPECT_EQ(second[5], "Stay Tuned for the next installment of");
  EXPECT_EQ(second[7], "Corvellane Episode 3: Tessolind.");
}

// One letter per entry: T a text line, E an empty line, V an evidence line.
std::string EntryKinds(std::span<const RoomLine> block) {
  std::string kinds;
  for (const RoomLine& line : block) {
    // The evidence test comes first, so a line tied to an item counts as V whatever its text.
    kinds += line.shownWhileUncarried ? 'V' : line.text.empty() ? 'E' : 'T';
  }
  return kinds;
}

// Each room is checked for its sequence of line kinds, its opening, its exact longest line and the
// names of those found there.
TEST(StoryTexts, RoomBlocksHaveTheirShape) {
  struct Case {
    int room;
    std::string_view kinds;
    std::size_t longest;
    std::string_view opening;
    std::vector<std::string_view> names;  // witnesses and items, as the commands spell them
  };
  // clang-format off
  const Case cases[] = {
      {1, "TTT", 68, "It's a cold night. The flashing lights", {}},
      {2, "TTT", 67, "You are standing at the entrance", {"OFFICER GRANT"}},
      {3, "TTTEV", 66, "You are standing before the check in desk.",
       {"INN KEEPER", "TRAIN TICKET"}},
      {4, "TT", 68, "The wde halway", {}},
      {5, "TTTEV", 70, "You are standing in the room of",
       {"MR. GREEN", "MRS. GREEN", "CHILDS DOLL"}},
      {6, "T", 30, "No one's staying", {}},
      {7, "TT", 71, "With everystep you take down this long", {}},
      {8, "TTT", 72, "You stand in an empty room.", {}},
      {9, "T", 64, "You can hear from the next", {}},
      {10, "TEV", 58, "You are standing in", {"WEDDING RING"}},
      {11, "TEVEV", 64, "You enter the room and notice", {"PISTOL", "DRAWING"}},
      {12, "TT", 69, "You enter the room of WILSON,", {"WILSON"}},
      {13, "T", 66, "There's something about this", {}},
      {14, "TTTT", 67, "You enter the room of MARGO.", {"MARGO"}},
      {15, "T", 34, "Nothing...", {}},
      {16, "T", 40, "You are standing at the end", {}},
      {17, "T", 41, "Another empty room.", {}},
      {18, "TTTE", 71, "You enter the room of PHIL.", {"PHIL"}},
  };
  // clang-format on
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kRoomCount));
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    const auto block = RoomBlock(c.room);
    // The kinds are asserted because the reads of block[0] below, and the fixed entries of the
    // evidence test, depend on this layout. For example, room 3's TTTEV puts the ticket at entry
    // 4.
    ASSERT_EQ(EntryKinds(block), c.kinds);
    EXPECT_TRUE(block[0].text.starts_with(c.opening)) << block[0].text;

    std::vector<std::string_view> texts;
    std::string whole;
    for (const RoomLine& line : block) {
      texts.push_back(line.text);
      // The lines are joined with newlines so that a name cannot match across the end of one line
      // and the start of the next.
      whole += std::string(line.text) + "\n";
      EXPECT_LE(line.text.size(), kRoomLineLimit) << line.text;
      if (!line.text.empty()) {
        // Room lines may not start with a blank, on top of the rule against ending with one.
        EXPECT_NE(line.text.front(), ' ') << line.text;
      }
    }
    ExpectLineLengths(texts, c.longest);
    for (std::string_view name : c.names) {
      // find is case-sensitive, so a name counts only where it is written in capitals.
      EXPECT_NE(whole.find(name), std::string::npos) << name << " is not named in capitals";
    }
  }
}

TEST(StoryTexts, RoomBlockOutsideTheMapIsEmpty) {
  // Values on both sides of the range 1..kRoomCount, and one far outside it, must all give an
  // empty block.
  for (int room : {-1, 0, kRoomCount + 1, 100}) EXPECT_TRUE(RoomBlock(room).empty()) << room;
}

TEST(StoryTexts, EvidenceLinesAreExactAndTiedToTheirItems) {
  struct Case {
    int room;
    std::size_t entry;  // counted from 0
    std::string_view text;
    Item item;
  };
  const Case cases[] = {
      {3, 4, "You see a TRAIN TICKET pinned to the wall...odd.", Item::Ticket},
      {5, 4, "You see a CHILDS DOLL resting in the corner.", Item::Doll},
      {10, 2, "You see the glare of a WEDDING RING resting on the carpet.", Item::Ring},
      {11, 2, "Resting on the pillow is a PISTOL.", Item::Pistol},
      {11, 4, "Beside it is a DRAWING.", Item::Drawing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto block = RoomBlock(c.room);
    // The index is asserted first so that block[c.entry] stays in range.
    ASSERT_LT(c.entry, block.size());
    EXPECT_EQ(block[c.entry].text, c.text);
    // Comparing the optional with an item is true only when it holds exactly that item, so an
    // empty optional fails.
    EXPECT_TRUE(block[c.entry].shownWhileUncarried == c.item);
  }

  // No other line of any room hangs on a carried flag.
  std::size_t evidenceLines = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (const RoomLine& line : RoomBlock(room)) {
      // has_value() adds 1 for each evidence line. The total must equal the listed cases, so no
      // room has an evidence line beyond them.
      evidenceLines += line.shownWhileUncarried.has_value();
    }
  }
  EXPECT_EQ(evidenceLines, std::size(cases));
}

// Every witness can be examined and talked to by name, in the witness's room.
TEST(StoryTexts, WitnessesAnswerToTheirNamesInTheirRooms) {
  struct Case {
    const Witness& witness;
    std::string_view name;
    int room;
  };
  const Case cases[] = {
      {kOfficerGrant, "OFFICER GRANT", 1},
      {kInnKeeper, "INN KEEPER", 3},
      {kMrsGreen, "MRS. GREEN", 5},
      {kMrGreen, "MR. GREEN", 5},
      {kWilson, "WILSON", 12},
      {kMargo, "MARGO", 14},
      {kPhil, "PHIL", 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.witness.name, c.name);
    EXPECT_EQ(c.witness.room, c.room) << c.name;
    // Each witness needs a table entry for both prefixes, spelled with the full name exactly as
    // written.
    for (const std::string prefix : {"EXAMINE ", "TALK TO "}) {
      const std::string command = prefix + std::string(c.name);
      EXPECT_TRUE(std::any_of(DispatchTable().begin(), DispatchTable().end(),
                              [&](const CommandTest& test) {
                                // An entry matches only if it shows a conversation page and its
                                // room is the witness's own room.
                                return test.handler == Handler::ShowConversationPage &&
                                       test.words[0] == command && test.room == c.room;
                              }))
          << command;
    }
  }
}

// Cases are listed in page order: page i + 1 is at index i.
TEST(StoryTexts, ConversationPagesHaveTheirShape) {
  struct Case {
    std::string_view command;
    std::size_t lines;
    std::size_t longest;
    std::vector<std::string_view> hints;
  };
  // clang-format off
  const Case cases[] = {
      {"EXAMINE OFFICER GRANT", 2, 61,
       {"TALK TO OFFICER GRANT", "ASK ABOUT VICTIM"}},
      {"TALK TO OFFICER GRANT", 5, 69, {}},
      {"ASK ABOUT VICTIM", 7, 66, {}},
      {"EXAMINE INN KEEPER", 3, 62, {"TALK TO INN KEEPER", "ASK ABOUT VICTIM"}},
      {"TALK TO INN KEEPER", 3, 65, {}},
      {"ASK ABOUT VICTIM", 3, 70, {}},
      {"EXAMINE MRS. GREEN", 2, 59,
       {"TALK TO MRS. GREEN", "WHAT TIME DID YOU HEAR THE GUNSHOTS"}},
      {"TALK TO MRS. GREEN", 2, 64, {}},
      {"WHAT TIME DID YOU HEAR THE GUNSHOTS", 3, 60, {}},
      {"EXAMINE MR. GREEN", 2, 61, {"TALK TO MR. GREEN"}},
      {"TALK TO MR. GREEN", 2, 63, {}},
      {"EXAMINE WILSON", 2, 60, {"TALK TO WILSON", "IN A TRANCE"}},
      {"TALK TO WILSON", 5, 60, {}},
      {"IN A TRANCE", 2, 62, {}},
      {"EXAMINE MARGO", 3, 61, {"TALK TO MARGO", "WHAT DID YOU SEE"}},
      {"TALK TO MARGO", 2, 61, {}},
      {"WHAT DID YOU SEE", 4, 67, {"WHERE DID YOU SEE HIM GO"}},
      {"WHERE DID YOU SEE HIM GO", 1, 14, {}},
      {"EXAMINE PHIL", 2, 61, {"TALK TO PHIL"}},
      {"TALK TO PHIL", 2, 62, {}},
      {"DID YOU HEAR ANYTHING", 3, 63, {}},
  };
  // clang-format on
  // Each page's test in the command table: its words and its room.
  std::map<int, const CommandTest*> testOfPage;
  // The map is keyed by page number; if two entries show the same page, the later one in the table
  // wins.
  for (const CommandTest& test : DispatchTable()) {
    if (test.handler == Handler::ShowConversationPage) testOfPage[test.page] = &test;
  }
  const auto pages = ConversationPages();
  ASSERT_EQ(pages.size(), std::size(cases));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Case& c = cases[i];
    const ConversationPage& page = pages[i];
    SCOPED_TRACE("page " + std::to_string(i + 1) + " " + std::string(c.command));
    // operator[] inserts a null pointer for a page that has no table entry, and the next assertion
    // catches it.
    const CommandTest* test = testOfPage[static_cast<int>(i + 1)];
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->words[0], c.command);
    ASSERT_EQ(page.passage.size(), c.lines);
    // Unlike story pages, conversation passages may not contain any empty line.
    EXPECT_TRUE(std::none_of(page.passage.begin(), page.passage.end(),
                             [](std::string_view line) { return line.empty(); }));
    ExpectLineLengths(page.passage, c.longest);
    // Hints are compared in order, so reordering them in the data fails the test.
    EXPECT_EQ(std::vector<std::string_view>(page.hints.begin(), page.hints.end()), c.hints);

    // A hint only helps if it is a command that is answered in the same room.
    for (std::string_view hint : page.hints) {
      EXPECT_TRUE(std::any_of(testOfPage.begin(), testOfPage.end(), [&](const auto& other) {
        // Hints are matched by command and by room, which tells apart pages that share a command,
        // such as the two ASK ABOUT VICTIM pages.
        return other.second->words[0] == hint && other.second->room == test->room;
      })) << hint;
    }
  }
  // pages[17] is page 18, WHERE DID YOU SEE HIM GO. Its single line of 14 characters is checked
  // word for word.
  ASSERT_EQ(pages[17].passage.size(), 1u);
  EXPECT_EQ(pages[17].passage[0], "Out the front.");
}

}  // namespace
}  // namespace ashwicket
