/*
 * Keeps the screen as ARGB pixels at the look's own resolution. PaintAll draws every cell, and
 * PaintChanged redraws only the cells that differ and reports one rectangle per changed row for
 * the caller to upload. Both write each cell's glyph rows straight into the pixel vector through
 * PaintCell.
 */
#include "frontends/window/picture.h"

#include <array>
#include <cstddef>

#include "frontends/common/pc_screen/vga_palette.h"
#include "frontends/common/pixels/cell_pixels.h"

namespace ashwicket::window {

namespace {

// Packs each palette entry as opaque ARGB8888, with alpha in the top byte and then red, green and
// blue; it is computed at compile time.
constexpr std::array<std::uint32_t, 16> MakeArgbPalette() {
  std::array<std::uint32_t, 16> argb{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    argb[i] = 0xFF000000u | std::uint32_t{kPalette[i].r} << 16 | std::uint32_t{kPalette[i].g} << 8 |
              kPalette[i].b;
  }
  return argb;
}
constexpr std::array<std::uint32_t, 16> kArgb = MakeArgbPalette();

const Cell& CellOf(const Cells& cells, int row, int column) {
  return cells[CellIndex(row, column)];
}

}  // namespace

Picture::Picture(Look look, bool bright)
    : geometry_(GeometryOf(look)),
      bright_(bright),
      pixels_(static_cast<std::size_t>(geometry_.pictureWidth * geometry_.pictureHeight),
              kArgb[0]) {}

void Picture::PaintCell(int row, int column, const Cell& cell) {
  const std::uint32_t background = kArgb[cell.bg & 15];
  // Only the foreground goes through ShownColour, so the bright setting changes text but never
  // backgrounds; & 15 keeps both indexes inside the 16-entry table.
  const std::uint32_t foreground = kArgb[static_cast<std::size_t>(ShownColour(cell.fg & 15, bright_))];
  const int width = geometry_.cellWidth;
  const int left = (column - 1) * width;
  for (int y = 0; y < kGlyphHeight; ++y) {
    const unsigned bits = CellRowBits(cell.ch, y, width);
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(
        ((row - 1) * kGlyphHeight + y) * geometry_.pictureWidth + left)];
    for (int x = 0; x < width; ++x) {
      // The row's bits run most significant first, so bit width-1 is the leftmost pixel.
      out[x] = (bits >> (width - 1 - x)) & 1u ? foreground : background;
    }
  }
}

void Picture::PaintAll(const Cells& cells) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      PaintCell(row, column, CellOf(cells, row, column));
    }
  }
}

std::vector<SDL_Rect> Picture::PaintChanged(const Cells& before, const Cells& after) {
  std::vector<SDL_Rect> changed;
  for (int row = 1; row <= kRows; ++row) {
    int first = 0;
    int last = 0;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = CellOf(after, row, column);
      if (cell == CellOf(before, row, column)) continue;
      PaintCell(row, column, cell);
      if (!first) first = column;
      last = column;
    }
    if (!first) continue;
    // A row's rectangle spans from its first to its last changed cell, unchanged cells between
    // them included.
    changed.push_back({(first - 1) * geometry_.cellWidth, (row - 1) * kGlyphHeight,
                       (last - first + 1) * geometry_.cellWidth, kGlyphHeight});
  }
  return changed;
}

}  // namespace ashwicket::window
