// Where the game's screen goes on a terminal of any size: in the middle of a larger one, and
// on a shorter one without the blank rows it has no room for, as long as they hold nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/screen_buffer.h"
#include "frontends/common/pc_screen/screen_place.h"

namespace ashwicket::terminal {
namespace {

// A turn screen's shape: text on rows 1-20 and the closing line on row 25, the rest blank.
ScreenBuffer TurnScreen() {
  ScreenBuffer screen;
  for (int row = 1; row <= 20; ++row) screen.Print("Row " + std::to_string(row), true);
  screen.MoveCursor(kRows, 1);
  screen.Print("Press any key to continue", false);
  return screen;
}

// Every row of the screen on blue, as the closing pages are.
ScreenBuffer BluePage() {
  ScreenBuffer screen;
  screen.SetColours(Colour::Yellow, Colour::Blue);
  screen.Clear();
  screen.Print("The case is closed.", true);
  return screen;
}

TEST(TerminalScreenPlace, CentredInALargerTerminal) {
  struct Case {
    int rows, columns;
    int top, left;
  };
  const Case cases[] = {
      {25, 80, 0, 0}, {43, 132, 9, 26}, {26, 81, 0, 0}, {60, 200, 17, 60}, {30, 100, 2, 10},
  };
  const ScreenBuffer screen = TurnScreen();
  for (const Case& c : cases) {
    const ScreenPlace place = PlaceScreen(screen.AllCells(), c.rows, c.columns);
    const std::string size = std::to_string(c.columns) + "x" + std::to_string(c.rows);
    EXPECT_TRUE(place.fits) << size;
    EXPECT_EQ(place.TerminalRow(1), c.top) << size;
    EXPECT_EQ(place.TerminalRow(kRows), c.top + kRows - 1) << size;
    EXPECT_EQ(place.left, c.left) << size;
  }
}

TEST(TerminalScreenPlace, AShorterTerminalLeavesOutOnlyBlankRows) {
  struct Case {
    const char* what;
    ScreenBuffer screen;
    int rows, columns;
    bool fits;
  };
  ScreenBuffer onRow23 = TurnScreen();
  onRow23.MoveCursor(23, 70);
  onRow23.Print("x", false);
  ScreenBuffer onRow24 = TurnScreen();
  onRow24.MoveCursor(24, 1);
  onRow24.Print("x", false);
  ScreenBuffer greyBlanks = TurnScreen();  // a NUL and a no-break space show nothing either
  greyBlanks.MoveCursor(24, 1);
  greyBlanks.Print(std::string("\0\xff", 2), false);
  ScreenBuffer blackBand = BluePage();  // blank, but a black band across a blue page
  blackBand.SetColours(Colour::Yellow, Colour::Black);
  blackBand.MoveCursor(24, 1);
  blackBand.Print(std::string(kColumns, ' '), false);
  const Case cases[] = {
      {"80x24, row 24 blank", TurnScreen(), 24, 80, true},
      {"80x23, rows 23-24 blank", TurnScreen(), 23, 80, true},
      {"80x21, rows 21-24 blank", TurnScreen(), 21, 80, true},
      {"80x20: row 20 holds text", TurnScreen(), 20, 80, false},
      {"80x23, something on row 23", onRow23, 23, 80, false},
      {"80x24, something on row 23", onRow23, 24, 80, true},
      {"80x24, something on row 24", onRow24, 24, 80, false},
      {"80x24, NUL and no-break space on row 24", greyBlanks, 24, 80, true},
      {"80x24, a blue page", BluePage(), 24, 80, true},
      {"80x24, a black band across a blue page", blackBand, 24, 80, false},
      {"120x23, centred across", TurnScreen(), 23, 120, true},
      {"79 columns", TurnScreen(), 25, 79, false},
      {"no rows", TurnScreen(), 0, 80, false},
  };
  for (const Case& c : cases) {
    const ScreenPlace place = PlaceScreen(c.screen.AllCells(), c.rows, c.columns);
    EXPECT_EQ(place.fits, c.fits) << c.what;
    if (!place.fits) continue;
    // Rows 1 to rows-1 where they were, the left-out rows nowhere, row 25 on the bottom row.
    for (int row = 1; row < c.rows; ++row) EXPECT_EQ(place.TerminalRow(row), row - 1) << c.what;
    for (int row = c.rows; row <= kScrollRows; ++row) {
      EXPECT_EQ(place.TerminalRow(row), -1) << c.what << ", row " << row;
    }
    EXPECT_EQ(place.TerminalRow(kRows), c.rows - 1) << c.what;
    EXPECT_EQ(place.left, (c.columns - kColumns) / 2) << c.what;
  }
}

// What the size notice asks for: exactly the rows at which the frame starts to fit.
TEST(TerminalScreenPlace, RowsNeededIsTheFewestThatFit) {
  ScreenBuffer onRow24 = TurnScreen();
  onRow24.MoveCursor(24, 1);
  onRow24.Print("x", false);
  ScreenBuffer empty;
  const std::pair<ScreenBuffer, int> cases[] = {
      {TurnScreen(), 21}, {onRow24, 25}, {BluePage(), 2}, {empty, 1}};
  for (const auto& [screen, needed] : cases) {
    EXPECT_EQ(RowsNeeded(screen.AllCells()), needed);
    EXPECT_TRUE(PlaceScreen(screen.AllCells(), needed, kColumns).fits) << needed;
    if (needed > 1) {
      EXPECT_FALSE(PlaceScreen(screen.AllCells(), needed - 1, kColumns).fits) << needed;
    }
  }
}

}  // namespace
}  // namespace ashwicket::terminal
