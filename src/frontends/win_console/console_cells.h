// What the Windows console shows for the game's frame, cell by cell: the 80x25 screen where
// PlaceScreen puts it in a console of that size (the same fit rule as the terminal edition:
// centred in a larger one, without the blank rows a shorter one lacks), or the size notice
// while it does not fit. Cells are in the console's own terms (a UTF-16 character and the
// text-mode attribute byte, which numbers the sixteen colours the way the PC does), and free
// of Windows' headers, so that the layout is tested on any system.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen_buffer.h"

namespace ashwicket::win_console {

struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0;
  friend constexpr bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The attribute byte: foreground in the low four bits, background (the PC's eight, as the
// terminal edition has them) above. bright: dark grey drawn as light grey (--bright).
std::uint16_t AttributesOf(int fg, int bg, bool bright);

// A code page 437 character as the console draws it.
char16_t GlyphOf(std::uint8_t ch);

struct ConsoleView {
  std::vector<ConsoleCell> cells;  // rows x columns, row by row
  bool showsGame = false;          // false: the size notice stands in for the game
};

ConsoleView ViewOf(const Cells& frame, int rows, int columns, bool bright);

}  // namespace ashwicket::win_console
