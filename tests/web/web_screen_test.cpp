// The page's canvas pixels: cells painted in the palette's colours with the screen font, and a
// frame painted over earlier frames ending up exactly as the same frame painted afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "frontends/common/font.h"
#include "frontends/web/canvas_pixels.h"

namespace ashwicket::web {
namespace {

Cells Blank(std::uint8_t fg, std::uint8_t bg) {
  Cells cells;
  cells.fill(Cell{' ', fg, bg});
  return cells;
}

Cell& At(Cells& cells, int row, int column) {
  return cells[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

TEST(WebScreen, ColoursAreTheCanvasBytesOfThePalette) {
  const std::uint32_t darkGrey = CanvasColour(8);
  EXPECT_EQ(std::memcmp(&darkGrey, "\x55\x55\x55\xFF", 4), 0);
  const std::uint32_t yellow = CanvasColour(14);
  EXPECT_EQ(std::memcmp(&yellow, "\xFF\xFF\x55\xFF", 4), 0);
  const std::uint32_t blue = CanvasColour(1);
  EXPECT_EQ(std::memcmp(&blue, "\x00\x00\xAA\xFF", 4), 0);
}

TEST(WebScreen, PaintsOnlyTheCellsThatChanged) {
  CanvasPixels pixels;
  Cells frame = Blank(8, 0);
  EXPECT_EQ(pixels.Paint(frame), (PixelArea{0, 0, 640, 400}));  // the first frame, whole
  EXPECT_EQ(pixels.Paint(frame), std::nullopt);

  At(frame, 2, 5) = Cell{'A', 14, 1};
  At(frame, 3, 10) = Cell{'b', 8, 0};
  EXPECT_EQ(pixels.Paint(frame), (PixelArea{4 * 8, 1 * 16, 6 * 8, 2 * 16}));

  // Cell (2,5) is 'A' in yellow on blue: each pixel is ink where the glyph has a bit.
  const GlyphRows& glyph = kFont8x16['A'];
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < kGlyphWidth; ++x) {
      const bool ink = glyph[static_cast<std::size_t>(y)] & (0x80u >> x);
      EXPECT_EQ(pixels.PixelAt(4 * 8 + x, 16 + y), CanvasColour(ink ? 14 : 1)) << x << "," << y;
    }
  }
  EXPECT_EQ(pixels.PixelAt(4 * 8 - 1, 16), CanvasColour(0));
}

// Painting over whatever was there before must leave the same pixels as a fresh canvas.
TEST(WebScreen, PartialPaintsEndAsAWholePaint) {
  std::mt19937 random(20261211);
  std::uniform_int_distribution<int> anyCell(0, kColumns * kRows - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  CanvasPixels painted;
  Cells frame = Blank(7, 0);
  for (int round = 0; round < 300; ++round) {
    const int changes = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < changes; ++i) {
      frame[static_cast<std::size_t>(anyCell(random))] =
          Cell{static_cast<std::uint8_t>(anyByte(random)),
               static_cast<std::uint8_t>(anyByte(random) & 15),
               static_cast<std::uint8_t>(anyByte(random) & 7)};
    }
    painted.Paint(frame);
  }
  CanvasPixels fresh;
  fresh.Paint(frame);
  EXPECT_EQ(std::memcmp(painted.Bytes(), fresh.Bytes(), kScreenWidth * kScreenHeight * 4), 0);
}

}  // namespace
}  // namespace ashwicket::web
