// The pixels of one row of one cell. A VGA cell is nine pixels wide: the font's eight, then a
// ninth that repeats the eighth for the line-drawing characters 0xC0 to 0xDF, so that their
// horizontal lines join up, and is background for every other character.
#pragma once

#include <cstdint>

namespace ashwicket {

constexpr bool NinthColumnRepeatsEighth(std::uint8_t ch) {
  return ch >= 0xC0 && ch <= 0xDF;
}

// Row `row` (0-15) of character `ch` in a cell `cellWidth` (8 or 9) pixels wide: bit
// cellWidth-1 is the leftmost pixel, bit 0 the rightmost; a set bit is foreground.
std::uint16_t CellRowBits(std::uint8_t ch, int row, int cellWidth);

}  // namespace ashwicket
