/*
 * Takes a cell's pixel row from the font: the eight bits as they are, or shifted left one for a
 * nine-pixel cell, with the ninth bit copied or clear.
 */
#include "frontends/common/pixels/cell_pixels.h"

#include <cstddef>

#include "frontends/common/pixels/font.h"

namespace ashwicket {

std::uint16_t CellRowBits(std::uint8_t ch, int row, int cellWidth) {
  const std::uint16_t glyph = kFont8x16[ch][static_cast<std::size_t>(row)];
  if (cellWidth <= kGlyphWidth) return glyph;
  const std::uint16_t ninth = NinthColumnRepeatsEighth(ch) ? (glyph & 1u) : 0u;
  return static_cast<std::uint16_t>(glyph << 1 | ninth);
}

}  // namespace ashwicket
