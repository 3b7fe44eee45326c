// The colours of the standard PC text palette as the screen shows them, by Colour's numbers,
// and the one rule every front-end follows for brighter text (--bright, the page's "Brighter text").
#pragma once

#include <array>
#include <cstdint>

#include "console/colour.h"

namespace ashwicket {

struct Rgb {
  std::uint8_t r, g, b;
};

// Low-intensity colours use 170 (two thirds), dark grey and the bright colours add 85 (one third).
// Brown is the one exception to the pattern: dark yellow with its green halved.
inline constexpr std::array<Rgb, kColourCount> kPalette = {{
    {0, 0, 0},        // 0 black
    {0, 0, 170},      // 1 blue
    {0, 170, 0},      // 2 green
    {0, 170, 170},    // 3 cyan
    {170, 0, 0},      // 4 red
    {170, 0, 170},    // 5 magenta
    {170, 85, 0},     // 6 brown
    {170, 170, 170},  // 7 light grey
    {85, 85, 85},     // 8 dark grey
    {85, 85, 255},    // 9 light blue
    {85, 255, 85},    // 10 light green
    {85, 255, 255},   // 11 light cyan
    {255, 85, 85},    // 12 light red
    {255, 85, 255},   // 13 light magenta
    {255, 255, 85},   // 14 yellow
    {255, 255, 255},  // 15 white
}};

inline constexpr int kDarkGreyIndex = 8;
inline constexpr int kLightGreyIndex = 7;

// The colour a cell's colour index is drawn in. Brighter text draws the game's dark grey (2.8:1
// on black, too faint for many eyes) as light grey (9:1); nothing else changes, so the closing
// pages and any bright text keep their look.
constexpr int ShownColour(int index, bool bright) {
  return bright && index == kDarkGreyIndex ? kLightGreyIndex : index;
}

}  // namespace ashwicket
