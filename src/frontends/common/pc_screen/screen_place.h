// Where the game's 80x25 screen goes on a text terminal or a Windows console of any size, for both
// full-screen editions. Pure and header-only.
//
// A larger terminal shows the screen in its middle. One of fewer than 25 rows shows it all the
// same when the lowest rows of the scroll area (rows 1-24) hold nothing: those rows are left
// out and row 25 comes on the terminal's bottom row. Whether a row holds something is read
// from the frame itself, not from a list of the game's screens, so a change of text that
// would need a left-out row shows the size notice instead of losing that row.
#pragma once

#include <cstdint>

#include "console/screen_buffer.h"

namespace ashwicket {

// The characters that draw nothing but their background (the PC's NUL and no-break space
// look like a space).
constexpr bool DrawsNothing(std::uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

// A row (1-25) that can be left out without anything being lost: no character on it, and each
// cell in the background of the cell above it, so that the row above seems to go on. (Row 1
// has none above it: one background throughout.)
inline bool RowHoldsNothing(const Cells& cells, int row) {
  const auto at = [&](int r, int column) -> const Cell& {
    return cells[CellIndex(r, column)];
  };
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = at(row, column);
    const Cell& above = row > 1 ? at(row - 1, column) : at(row, 1);
    if (!DrawsNothing(cell.ch) || cell.bg != above.bg) return false;
  }
  return true;
}

struct ScreenPlace {
  bool fits = false;                  // false: the frame needs more room than the terminal has
  int top = 0;                        // the terminal's row (from 0) of the screen's row 1
  int left = 0;                       // the terminal's column (from 0) of the screen's column 1
  int scrollRowsShown = kScrollRows;  // rows 1 to this, then row 25 straight under them

  // The terminal's row (from 0) that shows the screen's row (1-25); -1 for a row left out.
  constexpr int TerminalRow(int row) const {
    if (row == kRows) return top + scrollRowsShown;
    return row <= scrollRowsShown ? top + row - 1 : -1;
  }
  friend constexpr bool operator==(const ScreenPlace&, const ScreenPlace&) = default;
};

// The fewest terminal rows that show this frame: the scroll area down to its lowest row that
// holds something, and row 25.
inline int RowsNeeded(const Cells& frame) {
  int row = kScrollRows;
  while (row >= 1 && RowHoldsNothing(frame, row)) --row;
  return row + 1;
}

inline ScreenPlace PlaceScreen(const Cells& frame, int rows, int columns) {
  ScreenPlace place;
  if (rows < 1 || columns < kColumns) return place;
  place.left = (columns - kColumns) / 2;
  if (rows >= kRows) {
    place.top = (rows - kRows) / 2;
    place.fits = true;
    return place;
  }
  place.scrollRowsShown = rows - 1;
  place.fits = rows >= RowsNeeded(frame);
  return place;
}

}  // namespace ashwicket
