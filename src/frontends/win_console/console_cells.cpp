/*
 * Builds the console's cells for one frame: a grid of the console's size filled with blanks, then
 * either the 80x25 screen copied in where PlaceScreen puts it, or the size notice from the
 * top-left corner when it does not fit.
 */
#include "frontends/win_console/console_cells.h"

#include <string>

#include "console/colour.h"
#include "frontends/common/pc_screen/screen_place.h"
#include "frontends/common/pc_screen/size_notice.h"
#include "frontends/common/pc_screen/vga_palette.h"
#include "frontends/common/text/cp437.h"

namespace ashwicket::win_console {

namespace {

constexpr int kBlack = ColourNumber(Colour::Black);
constexpr int kNoticeFg = ColourNumber(Colour::White);
// What lies around the screen in a larger console: blanks on black.
constexpr int kAroundFg = ColourNumber(Colour::LightGrey);

}  // namespace

// fg is taken mod 16 and bg mod 8, so the background never reaches the top bit; fg 14 on bg 1
// gives ShownColour(14, bright) | 0x10.
std::uint16_t AttributesOf(int fg, int bg, bool bright) {
  return static_cast<std::uint16_t>(ShownColour(fg % 16, bright) | (bg % 8) << 4);
}

char16_t GlyphOf(std::uint8_t ch) {
  if (DrawsNothing(ch)) return u' ';
  return static_cast<char16_t>(kCp437ToUnicode[ch]);  // all of it lies in the first 64K
}

ConsoleView ViewOf(const Cells& frame, int rows, int columns, bool bright) {
  ConsoleView view;
  // A zero or negative size gives an empty view with showsGame false.
  if (rows <= 0 || columns <= 0) return view;
  const ConsoleCell blank{u' ', AttributesOf(kAroundFg, kBlack, false)};
  view.cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), blank);
  const auto at = [&](int row, int column) -> ConsoleCell& {
    return view.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)];
  };
  const ScreenPlace place = PlaceScreen(frame, rows, columns);
  if (!place.fits) {
    int row = 0;
    for (const std::string& line :
         SizeNoticeLines(rows, columns, RowsNeeded(frame), Overflow::Screen)) {
      // Each notice byte becomes one UTF-16 unit as it stands, starting at column 0.
      for (std::size_t column = 0; column < line.size(); ++column) {
        at(row, static_cast<int>(column)) = {static_cast<char16_t>(line[column]),
                                             AttributesOf(kNoticeFg, kBlack, false)};
      }
      ++row;
    }
    return view;
  }
  view.showsGame = true;
  for (int row = 1; row <= kRows; ++row) {
    const int line = place.TerminalRow(row);
    // A negative line marks a screen row that has no place in this console, so it is skipped.
    if (line < 0) continue;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = frame[CellIndex(row, column)];
      // Screen rows and columns count from 1 and console ones from 0, hence the minus one.
      at(line, place.left + column - 1) = {GlyphOf(cell.ch),
                                           AttributesOf(cell.fg, cell.bg, bright)};
    }
  }
  return view;
}

}  // namespace ashwicket::win_console
