// The print rule's corners, cursor reads, scrolling and save/restore.
#include "console/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/headless_backend.h"

namespace ashwicket {
namespace {

// Drops trailing blanks. On an all-blank row, find_last_not_of returns npos and npos + 1 wraps to
// 0, so the result is "".
std::string Trimmed(const ScreenBuffer& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One Print call, where lineEnd is passed as Print's second argument.
struct PrintStep {
  std::string text;
  bool lineEnd;
};

struct PrintCase {
  const char* name;
  CursorPosition start;
  std::vector<PrintStep> steps;
  CursorPosition cursorRead;                      // what ReadCursor reports afterwards
  std::vector<std::pair<int, std::string>> rows;  // row -> its trimmed text
};

// The INSTANTIATE below runs LeavesRowsAndCursorAsExpected once for each PrintCase, named by its
// name field.
class PrintRule : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintRule, LeavesRowsAndCursorAsExpected) {
  const PrintCase& c = GetParam();
  ScreenBuffer screen;
  screen.MoveCursor(c.start.row, c.start.column);
  for (const PrintStep& step : c.steps) screen.Print(step.text, step.lineEnd);
  EXPECT_EQ(screen.ReadCursor(), c.cursorRead);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(Trimmed(screen, row), text) << "row " << row;
}

// Exactly one full 80-column row; k100 is a row and a quarter.
const std::string k80(80, 'x');
const std::string k100(100, 'y');

// From column 75, "abcdefgh" would need columns 75 to 82, so it moves whole to row 2 and the
// cursor reads column 9. "abcdef" fills 75 to 80 exactly and stays on row 1, with the cursor read
// as row 2, column 1. A full row holds the cursor, so a following line end adds no empty row,
// while following text starts the next row. On row 24, the held cursor still reads row 24.
INSTANTIATE_TEST_SUITE_P(
    Corners, PrintRule,
    ::testing::Values(
        PrintCase{"WrapBeforeATextThatDoesNotFit",
                  {1, 75},
                  {{"abcdefgh", false}},
                  {2, 9},
                  {{1, ""}, {2, "abcdefgh"}}},
        PrintCase{"TextThatFitsExactlyStaysOnTheRow",
                  {1, 75},
                  {{"abcdef", false}},
                  {2, 1},
                  {{1, std::string(74, ' ') + "abcdef"}, {2, ""}}},
        PrintCase{"FullRowThenLineEndAddsNoEmptyRow",
                  {1, 1},
                  {{k80, true}, {"next", true}},
                  {3, 1},
                  {{1, k80}, {2, "next"}}},
        PrintCase{"HeldCursorThenTextGoesToNextRow",
                  {1, 1},
                  {{k80, false}, {"z", false}},
                  {2, 2},
                  {{1, k80}, {2, "z"}}},
        PrintCase{"LoneLineEndInColumnOneLeavesAnEmptyRow",
                  {1, 1},
                  {{"a", true}, {"", true}, {"b", true}},
                  {4, 1},
                  {{1, "a"}, {2, ""}, {3, "b"}}},
        PrintCase{"LongTextFromColumnOneWraps",
                  {1, 1},
                  {{k100, true}},
                  {3, 1},
                  {{1, std::string(80, 'y')}, {2, std::string(20, 'y')}}},
        PrintCase{"EmptyTextWithoutLineEndDoesNothing", {5, 10}, {{"", false}}, {5, 10}, {}},
        PrintCase{"HeldOnRow24ReadsRow24", {24, 1}, {{k80, false}}, {24, 1}, {{24, k80}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line end on row 24 scrolls rows 1 to 24 up by one. Row 25 is outside the scroll and keeps
// "bottom", and the cursor stays on row 24.
TEST(ScreenBuffer, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
  ScreenBuffer screen;
  screen.MoveCursor(1, 1);
  screen.Print("top", true);
  screen.MoveCursor(25, 1);
  screen.Print("bottom", false);
  screen.SetColours(Colour::Yellow, Colour::Blue);
  screen.MoveCursor(24, 1);
  screen.Print("last", true);
  EXPECT_EQ(Trimmed(screen, 1), "");  // "top" scrolled away
  EXPECT_EQ(Trimmed(screen, 23), "last");
  EXPECT_EQ(Trimmed(screen, 24), "");
  // The blank row scrolled in takes the colour numbers set by the SetColours call above, not the
  // defaults.
  EXPECT_EQ(screen.At(24, 1), (Cell{' ', 14, 1}));  // the new row in the colours in force
  EXPECT_EQ(Trimmed(screen, 25), "bottom");
  EXPECT_EQ(screen.ReadCursor(), (CursorPosition{24, 1}));
}

// 400 characters make five full rows. Starting on row 24, each wrap scrolls instead of moving
// down, so row 25 stays blank.
TEST(ScreenBuffer, PrintingNeverReachesRow25) {
  ScreenBuffer screen;
  screen.MoveCursor(24, 1);
  screen.Print(std::string(400, 'q'), true);
  EXPECT_EQ(Trimmed(screen, 25), "");
  EXPECT_EQ(screen.ReadCursor().row, 24);
}

TEST(ScreenBuffer, ClearUsesTheColoursInForceAndHomesTheCursor) {
  ScreenBuffer screen;
  // A fresh buffer holds blanks in colour numbers 7 and 0.
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 7, 0}));
  screen.SetColours(Colour::DarkGrey, Colour::Black);
  screen.Print("abc", false);
  screen.Clear();
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 8, 0}));
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 8, 0}));
  EXPECT_EQ(screen.ReadCursor(), (CursorPosition{1, 1}));
}

// After 80 characters with no line end, the cursor is held. MoveCursor drops that state, so "A"
// overwrites column 5 of row 1 and its line end moves the cursor to row 2.
TEST(ScreenBuffer, MovingTheCursorEndsTheHeldState) {
  ScreenBuffer screen;
  screen.Print(k80, false);
  screen.MoveCursor(1, 5);
  screen.Print("A", true);
  EXPECT_EQ(screen.At(1, 5).ch, 'A');
  EXPECT_EQ(screen.ReadCursor(), (CursorPosition{2, 1}));
}

// MoveCursor rejects row 26, and At rejects row 0. At's message names both coordinates.
TEST(ScreenBuffer, BadCoordinatesAreNamed) {
  ScreenBuffer screen;
  EXPECT_THROW(screen.MoveCursor(26, 1), std::out_of_range);
  try {
    (void)screen.At(0, 81);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("row 0, column 81"), std::string::npos);
  }
}

// Restoring brings back the saved cells with their colours, such as fg 8 on row 1. The cursor
// stays where "changed" left it: row 1, column 8 after the Clear and 7 characters. The current
// colours stay Yellow on Blue.
TEST(Console, SaveAndRestoreCopyCellsButNotCursorOrColours) {
  testing::HeadlessBackend backend;
  Console console(backend);
  console.SetColours(Colour::DarkGrey, Colour::Black);
  console.PrintLine("saved");
  console.SaveScreen();
  console.SetColours(Colour::Yellow, Colour::Blue);
  console.Clear();
  console.Print("changed");
  console.RestoreScreen();
  EXPECT_EQ(Trimmed(console.Screen(), 1), "saved");
  EXPECT_EQ(console.Screen().At(1, 1).fg, 8);
  EXPECT_EQ(console.ReadCursor(), (CursorPosition{1, 8}));
  EXPECT_EQ(console.Screen().Foreground(), Colour::Yellow);
}

}  // namespace
}  // namespace ashwicket
