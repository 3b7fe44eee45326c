// The terminal front-end's colours: the PC's sixteen on terminals of 256, 16 and 8 colours and
// none, and NO_COLOR.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "frontends/terminal/terminal_colours.h"

namespace ashwicket::terminal {
namespace {

// xterm's 256 colours: a 6x6x6 cube from index 16, then 24 greys from 232.
std::array<int, 3> XtermRgb(int index) {
  if (index >= 232) {
    const int level = 8 + 10 * (index - 232);
    return {level, level, level};
  }
  constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

// The PC's text colours; dark grey and the bright ones add a third of full intensity.
constexpr std::array<std::array<int, 3>, 16> kPcRgb = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

TEST(TerminalColours, Each256ColourIsTheNearestFixedEntry) {
  for (int colour = 0; colour < 16; ++colour) {
    const int chosen = kNearest256[colour];
    ASSERT_GE(chosen, 16) << "colour " << colour << " uses the themable first sixteen";
    const auto rgb = XtermRgb(chosen);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_LE(std::abs(rgb[channel] - kPcRgb[colour][channel]), 10)
          << "colour " << colour << " channel " << channel;
    }
    for (int other = 16; other < 256; ++other) {
      EXPECT_LE(Distance(rgb, kPcRgb[colour]), Distance(XtermRgb(other), kPcRgb[colour]))
          << "colour " << colour << ": " << other << " is nearer than " << chosen;
    }
  }
}

TEST(TerminalColours, StyleByTerminalDepth) {
  struct Case {
    int fg, bg;
    ColourDepth depth;
    CellStyle style;
  };
  const Case cases[] = {
      {8, 0, ColourDepth::Indexed256, {240, 16, false, false}},   // the game's dark grey
      {14, 1, ColourDepth::Indexed256, {227, 19, false, false}},  // the closing pages
      {7, 0, ColourDepth::Indexed256, {248, 16, false, false}},
      {1, 4, ColourDepth::Ansi16, {4, 1, false, false}},  // curses has red before blue
      {6, 3, ColourDepth::Ansi16, {3, 6, false, false}},  // brown is ANSI yellow
      {9, 0, ColourDepth::Ansi16, {12, 0, false, false}},
      {8, 0, ColourDepth::Ansi16, {8, 0, false, false}},
      {14, 1, ColourDepth::Ansi8, {3, 4, true, false}},
      {8, 0, ColourDepth::Ansi8, {7, 0, false, false}},  // never bold black on black
      {7, 0, ColourDepth::Ansi8, {7, 0, false, false}},
      {15, 0, ColourDepth::Ansi8, {7, 0, true, false}},
      {9, 1, ColourDepth::Ansi8, {7, 4, true, false}},   // light blue on blue: white
      {15, 7, ColourDepth::Ansi8, {0, 7, true, false}},  // white on light grey: black
      {8, 7, ColourDepth::Ansi8, {0, 7, false, false}},
      {15, 1, ColourDepth::Monochrome, {7, 0, true, true}},
      {14, 1, ColourDepth::Monochrome, {7, 0, true, true}},  // the closing pages: reverse
      {8, 0, ColourDepth::Monochrome, {7, 0, false, false}},
      {7, 0, ColourDepth::Monochrome, {7, 0, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleFor(c.fg, c.bg, c.depth), c.style)
        << "fg " << c.fg << " bg " << c.bg << " depth " << static_cast<int>(c.depth);
  }
  EXPECT_EQ(DepthFor(true, 256), ColourDepth::Indexed256);
  EXPECT_EQ(DepthFor(true, 16), ColourDepth::Ansi16);
  EXPECT_EQ(DepthFor(true, 8), ColourDepth::Ansi8);
  EXPECT_EQ(DepthFor(false, 256), ColourDepth::Monochrome);
}

// Text the PC shows apart from its background stays apart from it, also where bold does not
// brighten: the colour numbers differ.
TEST(TerminalColours, EveryVisiblePairStaysVisible) {
  for (ColourDepth depth : {ColourDepth::Indexed256, ColourDepth::Ansi16, ColourDepth::Ansi8}) {
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        if (fg == bg) continue;
        const CellStyle style = StyleFor(fg, bg, depth);
        EXPECT_NE(style.foreground, style.background)
            << "fg " << fg << " bg " << bg << " depth " << static_cast<int>(depth);
      }
    }
  }
}

TEST(TerminalColours, NoColorRefusesColoursWhenSetAndNotEmpty) {
  EXPECT_TRUE(ColoursWanted(nullptr));
  EXPECT_TRUE(ColoursWanted(""));
  EXPECT_FALSE(ColoursWanted("1"));
  EXPECT_FALSE(ColoursWanted("0"));
  EXPECT_FALSE(ColoursWanted("no"));
}

}  // namespace
}  // namespace ashwicket::terminal
