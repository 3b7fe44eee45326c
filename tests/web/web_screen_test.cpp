// The page's canvas pixels: 9-dot cells painted in the palette's colours with the screen font,
// brighter text switched on and off over a shown frame, and a frame painted over earlier
// frames ending up exactly as the same frame painted afresh. A canvas is over a megabyte, so
// the tests keep theirs on the heap, as the page does (a static one): Windows gives a thread's
// stack one megabyte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "frontends/common/pixels/cell_pixels.h"
#include "frontends/common/pixels/font.h"
#include "frontends/web/canvas_pixels.h"

namespace ashwicket::web {
namespace {

Cells Blank(std::uint8_t fg, std::uint8_t bg) {
  Cells cells;
  cells.fill(Cell{' ', fg, bg});
  return cells;
}

Cell& At(Cells& cells, int row, int column) {
  return cells[CellIndex(row, column)];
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
  const auto owned = std::make_unique<CanvasPixels>();
  CanvasPixels& pixels = *owned;
  Cells frame = Blank(8, 0);
  EXPECT_EQ(pixels.Paint(frame), (PixelArea{0, 0, 720, 400}));  // the first frame, whole
  EXPECT_EQ(pixels.Paint(frame), std::nullopt);

  At(frame, 2, 5) = Cell{'A', 14, 1};
  At(frame, 3, 10) = Cell{'b', 8, 0};
  EXPECT_EQ(pixels.Paint(frame), (PixelArea{4 * 9, 1 * 16, 6 * 9, 2 * 16}));

  // Cell (2,5) is 'A' in yellow on blue: each pixel is ink where the 9-dot cell has a bit.
  for (int y = 0; y < kGlyphHeight; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool ink = CellRowBits('A', y, 9) & (0x100u >> x);
      EXPECT_EQ(pixels.PixelAt(4 * 9 + x, 16 + y), CanvasColour(ink ? 14 : 1)) << x << "," << y;
    }
  }
  EXPECT_EQ(pixels.PixelAt(4 * 9 - 1, 16), CanvasColour(0));
}

// Brighter text repaints the shown frame with dark grey as light grey, and only dark grey.
TEST(WebScreen, BrighterTextRepaintsDarkGreyOnly) {
  const auto owned = std::make_unique<CanvasPixels>();
  CanvasPixels& pixels = *owned;
  EXPECT_EQ(pixels.SetBright(true), std::nullopt);  // nothing shown yet; it holds for the first
  EXPECT_EQ(pixels.SetBright(false), std::nullopt);
  Cells frame = Blank(8, 0);
  At(frame, 1, 1) = Cell{0xDB, 8, 0};   // a full block: ink everywhere in the first 8 dots
  At(frame, 1, 2) = Cell{0xDB, 14, 1};  // yellow on blue, a closing page's colours
  pixels.Paint(frame);
  struct Case {
    bool bright;
    std::optional<PixelArea> repainted;
    std::uint32_t grey;
  };
  const Case cases[] = {
      {true, kWholePicture, CanvasColour(7)},
      {true, std::nullopt, CanvasColour(7)},  // no change, nothing to repaint
      {false, kWholePicture, CanvasColour(8)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pixels.SetBright(c.bright), c.repainted);
    EXPECT_EQ(pixels.PixelAt(0, 0), c.grey);
    EXPECT_EQ(pixels.PixelAt(9, 0), CanvasColour(14));
    EXPECT_EQ(pixels.Shown(), frame);
  }
}

// Painting over whatever was there before must leave the same pixels as a fresh canvas.
TEST(WebScreen, PartialPaintsEndAsAWholePaint) {
  std::mt19937 random(20261211);
  std::uniform_int_distribution<int> anyCell(0, kColumns * kRows - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  const auto paintedOwned = std::make_unique<CanvasPixels>();
  CanvasPixels& painted = *paintedOwned;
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
  const auto freshOwned = std::make_unique<CanvasPixels>();
  CanvasPixels& fresh = *freshOwned;
  fresh.Paint(frame);
  EXPECT_EQ(std::memcmp(painted.Bytes(), fresh.Bytes(), kScreenWidth * kScreenHeight * 4), 0);
}

}  // namespace
}  // namespace ashwicket::web
