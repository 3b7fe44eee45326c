// What the Windows console shows for a frame: the text mode's attribute byte, the glyphs, and
// the terminal's fit rule from the shared piece (centred, or the size notice).
#include "frontends/win_console/console_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_buffer.h"

namespace ashwicket::win_console {
namespace {

std::string RowText(const ConsoleView& view, int row, int columns) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    text +=
        static_cast<char>(view.cells[static_cast<std::size_t>(row * columns + column)].character);
  }
  return text;
}

TEST(ConsoleCells, TheAttributeByteNumbersColoursAsThePcDoes) {
  EXPECT_EQ(AttributesOf(ColourNumber(Colour::Yellow), ColourNumber(Colour::Blue), false), 0x1E);
  EXPECT_EQ(AttributesOf(ColourNumber(Colour::DarkGrey), ColourNumber(Colour::Black), false), 0x08);
  EXPECT_EQ(AttributesOf(ColourNumber(Colour::DarkGrey), ColourNumber(Colour::Black), true), 0x07)
      << "--bright draws dark grey as light grey";
  EXPECT_EQ(AttributesOf(ColourNumber(Colour::White), ColourNumber(Colour::Blue), true), 0x1F);
}

TEST(ConsoleCells, GlyphsAreCodePage437) {
  EXPECT_EQ(GlyphOf('A'), u'A');
  EXPECT_EQ(GlyphOf(0xC9), u'\u2554');  // the box's corner
  EXPECT_EQ(GlyphOf(0xDB), u'\u2588');  // the full block
  EXPECT_EQ(GlyphOf(0), u' ');
  EXPECT_EQ(GlyphOf(0xFF), u' ');
}

TEST(ConsoleCells, TheScreenIsCentredInALargerConsoleAndANoticeStandsInWhenItDoesNotFit) {
  ScreenBuffer screen;
  screen.SetColours(Colour::Yellow, Colour::Blue);
  screen.Print("Ashwicket", true);
  for (int row = 2; row < kScrollRows; ++row) screen.Print("x", true);
  screen.Print("x", false);  // on row 24: no row to spare

  const ConsoleView large = ViewOf(screen.AllCells(), 30, 100, false);
  ASSERT_EQ(large.cells.size(), 3000u);
  EXPECT_TRUE(large.showsGame);
  EXPECT_EQ(RowText(large, 2, 100).substr(10, 9), "Ashwicket") << "2 rows down, 10 across";
  EXPECT_EQ(large.cells[2 * 100 + 10].attributes, 0x1E);
  EXPECT_EQ(large.cells[0].attributes, 0x07) << "around the screen: blank on black";

  const ConsoleView shorter = ViewOf(screen.AllCells(), 24, 80, false);
  EXPECT_FALSE(shorter.showsGame) << "row 24 holds text: it cannot be left out";
  EXPECT_EQ(RowText(shorter, 0, 80).substr(0, 15), "Ashwicket needs");
  EXPECT_EQ(shorter.cells[0].attributes, 0x0F);
}

}  // namespace
}  // namespace ashwicket::win_console
