// The colours of the PC's text palette, by their palette numbers. Cells store the
// numbers, which front-ends use to index their palettes; everything else names the colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ashwicket {

enum class Colour : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

inline constexpr std::size_t kColourCount = 16;

constexpr std::uint8_t ColourNumber(Colour colour) {
  return static_cast<std::uint8_t>(colour);
}

}  // namespace ashwicket
