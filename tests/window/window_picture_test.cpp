// The window's picture: the 9-dot cells, where the picture goes in a window of any size, the
// sharp scaling, and screenshots. SDL's software renderer needs no display, so the pixels are
// checked here as the window would show them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/screen_buffer.h"
#include "frontends/common/pc_screen/vga_palette.h"
#include "frontends/common/pixels/cell_pixels.h"
#include "frontends/common/pixels/font.h"
#include "frontends/window/layout.h"
#include "frontends/window/picture.h"
#include "frontends/window/presenter.h"
#include "frontends/window/screenshot.h"
#include "frontends/window/screenshot_system.h"

namespace ashwicket::window {
namespace {

TEST(WindowCells, NinthColumnTable) {
  struct Case {
    std::uint8_t ch;
    int row;
    int width;
    std::uint16_t bits;
  } cases[] = {
      {0xC4, 7, 9, 0x1FF},  // horizontal line: joins its neighbour through the 9th column
      {0xC4, 7, 8, 0xFF},   // the square look has no 9th column
      {0xC0, 7, 9, 0x03F},  // the first of them: the corner's line joins too
      {0xDB, 0, 9, 0x1FF},  // full block
      {0xDF, 0, 9, 0x1FF},  // upper half block, the last of them
      {0xB1, 0, 9, static_cast<std::uint16_t>(kFont8x16[0xB1][0] << 1)},  // shade: never joins
      {0xB1, 1, 9, static_cast<std::uint16_t>(kFont8x16[0xB1][1] << 1)},
      {0xB3, 8, 9, static_cast<std::uint16_t>(kFont8x16[0xB3][8] << 1)},  // vertical line
      {'A', 5, 9, static_cast<std::uint16_t>(kFont8x16['A'][5] << 1)},
      {'A', 5, 8, kFont8x16['A'][5]},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellRowBits(c.ch, c.row, c.width), c.bits)
        << "character " << int{c.ch} << " row " << c.row << " width " << c.width;
  }
  // The rows above are what they claim: a line through the 8th column, a shade that reaches it.
  EXPECT_EQ(kFont8x16[0xC4][7], 0xFF);
  EXPECT_EQ(kFont8x16[0xC0][7], 0x1F);
  EXPECT_NE((kFont8x16[0xB1][0] | kFont8x16[0xB1][1]) & 1, 0);
}

TEST(WindowLayout, FitPictureTable) {
  struct Case {
    Look look;
    int width, height;
    PictureLayout layout;
  } cases[] = {
      // VGA: the largest 4:3 area, prescaled by the whole part of each direction's scale.
      {Look::Vga, 720, 540, {{0, 0, 720, 540}, 1, 1}},
      {Look::Vga, 1440, 1080, {{0, 0, 1440, 1080}, 2, 2}},
      {Look::Vga, 1920, 1080, {{240, 0, 1440, 1080}, 2, 2}},  // bars left and right
      {Look::Vga, 1280, 1024, {{0, 32, 1280, 960}, 1, 2}},    // bars above and below
      {Look::Vga, 3840, 2160, {{480, 0, 2880, 2160}, 4, 5}},
      {Look::Vga, 1000, 700, {{33, 0, 933, 700}, 1, 1}},  // 933: floor(700 * 4 / 3), no 4:3 gap
      {Look::Vga, 320, 200, {{27, 0, 266, 200}, 1, 1}},   // smaller than the picture: scaled down
      {Look::Vga, 0, 0, {{0, 0, 0, 0}, 1, 1}},
      // Square: whole-number scales, centred; scaled down only below 1x.
      {Look::Square, 640, 400, {{0, 0, 640, 400}, 1, 1}},
      {Look::Square, 1280, 1024, {{0, 112, 1280, 800}, 2, 2}},
      {Look::Square, 1279, 1024, {{319, 312, 640, 400}, 1, 1}},
      {Look::Square, 3840, 2160, {{320, 80, 3200, 2000}, 5, 5}},
      {Look::Square, 600, 300, {{60, 0, 480, 300}, 1, 1}},
      {Look::Square, 320, 200, {{0, 0, 320, 200}, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.look, c.width, c.height), c.layout)
        << (c.look == Look::Vga ? "vga " : "square ") << c.width << "x" << c.height;
  }
}

TEST(WindowLayout, StartWindowTable) {
  struct Case {
    Look look;
    int scale;
    SDL_Rect usable;
    SDL_Rect window;
  } cases[] = {
      {Look::Vga, 0, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},   // 2x fits exactly
      {Look::Vga, 0, {0, 32, 1920, 1048}, {600, 286, 720, 540}},  // a panel: 1x
      {Look::Vga, 0, {0, 0, 3840, 2160}, {480, 0, 2880, 2160}},   // 4x
      {Look::Vga, 3, {0, 0, 3840, 2160}, {840, 270, 2160, 1620}},
      {Look::Vga, 8, {0, 0, 1920, 1080}, {240, 0, 1440, 1080}},      // too big: what fits
      {Look::Vga, 0, {0, 0, 320, 200}, {27, 0, 266, 200}},           // a tiny screen
      {Look::Vga, 0, {1920, 0, 1280, 1024}, {2200, 242, 720, 540}},  // a second monitor
      {Look::Square, 0, {0, 0, 1920, 1080}, {320, 140, 1280, 800}},
      {Look::Square, 0, {0, 0, 320, 200}, {0, 0, 320, 200}},
  };
  for (const Case& c : cases) {
    const SDL_Rect window = StartWindow(c.look, c.scale, c.usable);
    EXPECT_TRUE(SDL_RectEquals(&window, &c.window))
        << c.usable.w << "x" << c.usable.h << " scale " << c.scale << ": got " << window.x << ","
        << window.y << " " << window.w << "x" << window.h;
  }
}

Cell& CellAt(Cells& cells, int row, int column) {
  return cells[CellIndex(row, column)];
}

std::uint32_t Argb(int colour) {
  const Rgb& c = kPalette[static_cast<std::size_t>(colour)];
  return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

TEST(WindowPicture, CellsAreGlyphsInPaletteColoursWithTheNinthColumnRule) {
  Cells cells{};
  CellAt(cells, 1, 1) = {'A', 14, 1};     // yellow on blue
  CellAt(cells, 25, 80) = {0xC4, 15, 0};  // a line, white
  CellAt(cells, 13, 40) = {0xB3, 8, 2};   // a vertical line, dark grey on green
  for (const Look look : {Look::Vga, Look::Square}) {
    SCOPED_TRACE(look == Look::Vga ? "vga" : "square");
    Picture picture(look);
    picture.PaintAll(cells);
    const LookGeometry& g = picture.Geometry();
    for (int y = 0; y < g.pictureHeight; ++y) {
      for (int x = 0; x < g.pictureWidth; ++x) {
        const Cell& cell = cells[CellIndex(y / 16 + 1, x / g.cellWidth + 1)];
        const int column = x % g.cellWidth;
        const bool lit =
            CellRowBits(cell.ch, y % 16, g.cellWidth) >> (g.cellWidth - 1 - column) & 1u;
        ASSERT_EQ(picture.Pixels()[y * g.pictureWidth + x], Argb(lit ? cell.fg : cell.bg))
            << "at " << x << "," << y;
      }
    }
  }
}

Cells RandomCells(std::mt19937& random) {
  Cells cells{};
  for (Cell& cell : cells) {
    const auto n = random();
    if (n % 4 != 0) continue;  // mostly what was there, as on the real screen
    cell = {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16 & 15),
            static_cast<std::uint8_t>(n >> 20 & 15)};
  }
  return cells;
}

TEST(WindowPicture, PaintingChangedCellsEndsAsAWholePaint) {
  std::mt19937 random(20261211);
  for (const Look look : {Look::Vga, Look::Square}) {
    Picture incremental(look);
    Cells shown{};
    incremental.PaintAll(shown);
    for (int round = 0; round < 200; ++round) {
      const Cells next = RandomCells(random);
      const std::vector<SDL_Rect> areas = incremental.PaintChanged(shown, next);
      // Every changed cell lies in an area; an area is one row's span of changed cells.
      for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
          if (CellAt(shown, row, column) == CellAt(const_cast<Cells&>(next), row, column)) continue;
          const SDL_Point centre{(column - 1) * incremental.Geometry().cellWidth + 1,
                                 (row - 1) * 16 + 1};
          bool inside = false;
          for (const SDL_Rect& area : areas) inside |= SDL_PointInRect(&centre, &area);
          ASSERT_TRUE(inside) << "row " << row << " column " << column;
        }
      }
      EXPECT_LE(areas.size(), static_cast<std::size_t>(kRows));
      shown = next;
    }
    Picture whole(look);
    whole.PaintAll(shown);
    const std::size_t bytes = static_cast<std::size_t>(whole.PitchBytes()) * 400;
    EXPECT_EQ(std::memcmp(incremental.Pixels(), whole.Pixels(), bytes), 0);
  }
}

TEST(WindowPicture, UnchangedFrameTouchesNothing) {
  Cells cells{};
  CellAt(cells, 3, 3) = {'k', 8, 0};
  Picture picture(Look::Vga);
  picture.PaintAll(cells);
  EXPECT_TRUE(picture.PaintChanged(cells, cells).empty());
}

// The presenter on a software renderer, drawing into a plain surface of the given size.
struct Canvas {
  Canvas(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer) {}
  std::uint32_t At(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] |
           0xFF000000u;
  }
  SurfacePtr surface;
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
};

Cells TestScreen() {
  Cells cells{};
  for (int column = 1; column <= kColumns; ++column) CellAt(cells, 5, column) = {0xC4, 15, 0};
  for (int row = 8; row <= 12; ++row) {
    CellAt(cells, row, 30) = {0xDB, 14, 1};
    CellAt(cells, row, 31) = {0xDB, 15, 0};
  }
  CellAt(cells, 1, 1) = {'A', 7, 1};
  CellAt(cells, 25, 80) = {'Z', 12, 0};
  return cells;
}

TEST(WindowPresenter, SquareLookAtWholeScalesIsExactBetweenBlackBars) {
  Picture picture(Look::Square);
  picture.PaintAll(TestScreen());
  for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{640, 400}}) {
    Canvas canvas(width, height);
    Presenter presenter(canvas.renderer.get(), Look::Square, SDL_PIXELFORMAT_ARGB8888);
    presenter.Update(picture, {});
    presenter.Draw(width, height);
    const PictureLayout layout = FitPicture(Look::Square, width, height);
    const int s = layout.prescaleX;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int px = (x - layout.area.x) / s;
        const int py = (y - layout.area.y) / s;
        const bool inside = x >= layout.area.x && y >= layout.area.y && px < 640 && py < 400;
        const std::uint32_t expected = inside ? picture.Pixels()[py * 640 + px] : Argb(0);
        ASSERT_EQ(canvas.At(x, y), expected) << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

// Each edge between two pixel rows blends over no more output rows than the scale left after the
// whole-number prescale: at 1440x1080 (2.7x down, prescaled 2x) two at most, where a plain linear
// stretch from 400 rows blurs three.
TEST(WindowPresenter, VgaLookIsSharpAtAnySize) {
  Picture picture(Look::Vga);
  Cells cells{};
  for (int row = 1; row <= kRows; row += 2) {
    for (int column = 1; column <= kColumns; ++column) CellAt(cells, row, column) = {0xDB, 15, 0};
  }
  picture.PaintAll(cells);  // white and black bands, 16 pixel rows each
  for (const auto& [width, height] :
       {std::pair{1440, 1080}, std::pair{720, 540}, std::pair{1000, 700}, std::pair{333, 250}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Canvas canvas(width, height);
    Presenter presenter(canvas.renderer.get(), Look::Vga, SDL_PIXELFORMAT_ARGB8888);
    presenter.Update(picture, {});
    presenter.Draw(width, height);
    const PictureLayout layout = FitPicture(Look::Vga, width, height);
    const int x = layout.area.x + layout.area.w / 2;
    const double leftOver = layout.area.h / (400.0 * layout.prescaleY);
    const int mostBlends = static_cast<int>(std::ceil(leftOver));
    int blended = 0;
    int runOfBlends = 0;
    for (int y = layout.area.y; y < layout.area.y + layout.area.h; ++y) {
      const std::uint32_t pixel = canvas.At(x, y);
      const bool pure = pixel == Argb(0) || pixel == Argb(15);
      runOfBlends = pure ? 0 : runOfBlends + 1;
      blended += pure ? 0 : 1;
      ASSERT_LE(runOfBlends, mostBlends) << "row " << y;
    }
    EXPECT_LE(blended, kRows * mostBlends);
    // Black bars around the picture.
    if (layout.area.x > 0) {
      EXPECT_EQ(canvas.At(layout.area.x - 1, height / 2), Argb(0));
    }
    if (layout.area.y > 0) {
      EXPECT_EQ(canvas.At(width / 2, layout.area.y - 1), Argb(0));
    }
  }
}

TEST(WindowPresenter, ChangedAreasEndAsAWholeDraw) {
  std::mt19937 random(7);
  const Cells first = RandomCells(random);
  const Cells second = RandomCells(random);
  Picture picture(Look::Vga);
  picture.PaintAll(first);
  Canvas incremental(1280, 1024);
  Presenter presenter(incremental.renderer.get(), Look::Vga, SDL_PIXELFORMAT_ARGB8888);
  presenter.Update(picture, {});
  presenter.Draw(1280, 1024);
  presenter.Update(picture, picture.PaintChanged(first, second));
  presenter.Draw(1280, 1024);

  Canvas whole(1280, 1024);
  Presenter fresh(whole.renderer.get(), Look::Vga, SDL_PIXELFORMAT_ARGB8888);
  fresh.Update(picture, {});
  fresh.Draw(1280, 1024);
  const std::size_t bytes = static_cast<std::size_t>(whole.surface->pitch) * 1024;
  EXPECT_EQ(std::memcmp(incremental.surface->pixels, whole.surface->pixels, bytes), 0);
}

TEST(WindowScreenshot, ShownSizeInPaletteColoursAndTheirBlends) {
  for (const auto& [look, width, height] :
       {std::tuple{Look::Vga, 720, 540}, std::tuple{Look::Square, 640, 400}}) {
    Picture picture(look);
    picture.PaintAll(TestScreen());
    const SurfacePtr shot = RenderShownPicture(picture, look);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, width);
    EXPECT_EQ(shot->h, height);
    EXPECT_EQ(shot->format->format, SDL_PIXELFORMAT_RGB24);
    // Row 25's Z in light red reaches the bottom right corner's cell.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
      for (int x = 0; x < shot->w; ++x) {
        colours.insert(std::uint32_t{row[3 * x]} << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
      }
    }
    for (const int colour : {0, 1, 7, 12, 14, 15}) {
      EXPECT_TRUE(colours.contains(Argb(colour) & 0xFFFFFF)) << "colour " << colour;
    }
    if (look == Look::Square) {
      EXPECT_EQ(colours.size(), 6u);  // exact: nothing in between
    }
  }
}

// UTF-8 paths, as the game keeps them, to and from the file system's own.
std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A new folder of the test's own under the system's temporary folder; `name` may be any UTF-8.
struct TempFolder {
  explicit TempFolder(const std::string& name = "ashwicket-shot-test") {
    std::random_device random;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    do {
      const std::u8string base = (temp / "").u8string();
      path = std::string(base.begin(), base.end()) + name + "-" + std::to_string(random());
    } while (!std::filesystem::create_directory(FsPath(path)));
  }
  ~TempFolder() { std::filesystem::remove_all(FsPath(path)); }
  std::string path;
};

TEST(WindowScreenshot, WritesAPngAndNeverOverAnotherFile) {
  // The second folder's name is not ASCII: Windows takes it in UTF-16, the game has it in UTF-8.
  for (const char* name : {"ashwicket-shot-test", "ashwicket-Bilder-\xc3\xbc\xce\xb1"}) {
    TempFolder folder(name);
    Picture picture(Look::Vga);
    picture.PaintAll(TestScreen());
    std::tm local{};
    local.tm_year = 126, local.tm_mon = 11, local.tm_mday = 11;
    local.tm_hour = 9, local.tm_min = 5, local.tm_sec = 7;
    const std::string first = SaveScreenshot(picture, Look::Vga, folder.path, local);
    const std::string second = SaveScreenshot(picture, Look::Vga, folder.path, local);
    EXPECT_EQ(first, PathInFolder(folder.path, "ashwicket-20261211-090507.png")) << name;
    EXPECT_EQ(second, PathInFolder(folder.path, "ashwicket-20261211-090507-2.png")) << name;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FsPath(folder.path)),
                            std::filesystem::directory_iterator()),
              2)
        << name;

    std::ifstream file(FsPath(first), std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()))
        << name << ": " << image.message;
    EXPECT_EQ(image.width, 720u);
    EXPECT_EQ(image.height, 540u);
    png_image_free(&image);
  }
}

TEST(WindowScreenshot, AFolderItCannotWriteSaysWhy) {
  Picture picture(Look::Square);
  try {
    SaveScreenshot(picture, Look::Square, "/nonexistent/folder", std::tm{});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(),
              "cannot write " + PathInFolder("/nonexistent/folder", "ashwicket-19000100-000000.png") +
                  ": No such file or directory");
  }
}

}  // namespace
}  // namespace ashwicket::window
