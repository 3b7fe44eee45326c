// The turn screen: banner, compass and hint, text and colours.
#include "play/turn_screen.h"

#include <gtest/gtest.h>

#include "support/game_runner.h"

namespace ashwicket {
namespace {

// Rows 1 to 10: three blank rows, the four-row box, a blank row, then the two title rows.
std::string Banner() {
  return "\n\n\n"
         "                       ________________________________\n"
         "                      /Corvellane                      \\\n"
         "                      /Written by: Orvandel            \\\n"
         "                      /________________________________\\\n"
         "\n"
         "                                 Episode Two:\n"
         "                               Ashwicket\n";
}

// The compass covers rows 11 to 13. A missing north leaves row 11 blank (room 1), and a missing
// south leaves row 13 empty (room 2). The hint follows on row 15.
TEST(TurnScreen, RowsOneToSixteenForOneExitAndForFour) {
  struct Case {
    int room;
    const char* compass;
  } cases[] = {
      {1,
       "\n"
       "*---------------------------------*   +   *------------------------------------*\n"
       "                                      S"},
      {4,
       "                                      N\n"
       "*---------------------------------* W + E *------------------------------------*\n"
       "                                      S"},
      {2,
       "                                      N\n"
       "*---------------------------------*   + E *------------------------------------*\n"},
  };
  for (const Case& c : cases) {
    testing::GameHarness h;
    h.StartPlaying(c.room);
    DrawTurnScreen(h.game);
    const std::string expected = Banner() + c.compass + "\n\nIf you are stuck just type HELP.\n";
    EXPECT_EQ(h.Rows(1, 16), expected) << "room " << c.room;
    // The cursor is left at row 17, just under the 16 rows checked.
    EXPECT_EQ(h.console.ReadCursor(), (CursorPosition{17, 1}));
    // All 2000 cells, blanks included, must be dark grey on black. ASSERT ends the test at the
    // first wrong cell.
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& cell = h.Screen().At(row, column);
        ASSERT_EQ(cell.fg, ColourNumber(Colour::DarkGrey)) << row << "," << column;
        ASSERT_EQ(cell.bg, ColourNumber(Colour::Black)) << row << "," << column;
      }
    }
  }
}

// Row 12 is 35 characters, then "   +   ", then 38 more, which makes 80. That puts the '+' at
// column 39, with W at 37 and E at 41. N and S sit in column 39 of rows 11 and 13.
TEST(TurnScreen, RowsSixAndTwelveFillTheRowExactly) {
  testing::GameHarness h;
  h.StartPlaying(4);
  DrawTurnScreen(h.game);
  EXPECT_EQ(h.Screen().At(6, 80).ch, ' ');
  EXPECT_EQ(h.Screen().At(12, 80).ch, '*');
  EXPECT_EQ(h.Screen().At(12, 39).ch, '+');
  EXPECT_EQ(h.Screen().At(11, 39).ch, 'N');
  EXPECT_EQ(h.Screen().At(13, 39).ch, 'S');
  EXPECT_EQ(h.Screen().At(12, 37).ch, 'W');
  EXPECT_EQ(h.Screen().At(12, 41).ch, 'E');
}

}  // namespace
}  // namespace ashwicket
