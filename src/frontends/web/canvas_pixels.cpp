/*
 * Keeps a 720x400 picture of packed RGBA pixels in step with the game's frames by repainting only
 * the cells that changed since the last frame, and returns the rectangle covering them for the
 * canvas to copy. shown_ holds the frame last painted. Filling it with a cell no frame holds
 * forces a full repaint, which the constructor and SetBright both rely on. PaintCell draws a
 * cell's glyph row by row from CellRowBits: foreground where a bit is set, background elsewhere.
 */
#include "frontends/web/canvas_pixels.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "frontends/common/pc_screen/vga_palette.h"
#include "frontends/common/pixels/cell_pixels.h"

namespace ashwicket::web {

namespace {
static_assert(std::endian::native == std::endian::little, "RGBA bytes are packed little-end first");

// A cell no frame ever holds (background colours stop at 7), so the first frame differs
// everywhere and is painted whole.
constexpr Cell kNeverShown{0, 0, 0xFF};
constexpr int kCellWidth = kPageGeometry.cellWidth;
}  // namespace

std::uint32_t CanvasColour(int paletteIndex) {
  const Rgb& c = kPalette[static_cast<std::size_t>(paletteIndex & 15)];
  // Alpha goes in the top byte and red in the lowest, so on a little-endian machine the bytes lie
  // R, G, B, A in memory.
  return 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
}

CanvasPixels::CanvasPixels() {
  shown_.fill(kNeverShown);
  pixels_.fill(CanvasColour(0));
}

std::optional<PixelArea> CanvasPixels::Paint(const Cells& frame) {
  // The bounds start past the opposite edges so the first changed cell sets them all; bottom still
  // 0 afterwards means no cell changed.
  int top = kRows + 1, bottom = 0, left = kColumns + 1, right = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t index = CellIndex(row, column);
      if (frame[index] == shown_[index]) continue;
      PaintCell(row, column, frame[index]);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  shown_ = frame;
  painted_ = true;
  if (bottom == 0) return std::nullopt;
  // For example, if only row 2, column 3 changed, x is 2 cells in (18 pixels with 9-dot cells),
  // and the area is one cell wide and one glyph high.
  return PixelArea{(left - 1) * kCellWidth, (top - 1) * kGlyphHeight,
                   (right - left + 1) * kCellWidth, (bottom - top + 1) * kGlyphHeight};
}

std::optional<PixelArea> CanvasPixels::SetBright(bool bright) {
  if (bright == bright_) return std::nullopt;
  bright_ = bright;
  // Before any frame is painted there is nothing to redraw; the first Paint will use the new
  // brightness.
  if (!painted_) return std::nullopt;
  const Cells frame = shown_;
  shown_.fill(kNeverShown);
  return Paint(frame);
}

void CanvasPixels::PaintCell(int row, int column, const Cell& cell) {
  const std::uint32_t foreground = CanvasColour(ShownColour(cell.fg & 15, bright_));
  const std::uint32_t background = CanvasColour(cell.bg);
  std::uint32_t* line = &pixels_[static_cast<std::size_t>((row - 1) * kGlyphHeight * kScreenWidth +
                                                          (column - 1) * kCellWidth)];
  for (int y = 0; y < kGlyphHeight; ++y, line += kScreenWidth) {
    const unsigned bits = CellRowBits(cell.ch, y, kCellWidth);
    for (int x = 0; x < kCellWidth; ++x) {
      // The leftmost pixel takes the highest of the kCellWidth bits.
      line[x] = (bits & (1u << (kCellWidth - 1 - x))) ? foreground : background;
    }
  }
}

}  // namespace ashwicket::web
