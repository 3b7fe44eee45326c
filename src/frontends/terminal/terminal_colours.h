// The game's sixteen text colours on a terminal. Pure and header-only.
//
// With 256 colours each colour is the nearest fixed entry of the xterm 6x6x6 cube or grey ramp
// (every channel within 10/255), and the background is always an explicit colour, never the
// terminal's default: some themes make ANSI colour 8 the same as their background, which
// would hide the game's dark grey text. The terminal's own palette is never redefined.
// Elsewhere the colours fall back to the ANSI ones, bright shades as 8-15 where the terminal
// has 16 colours. With 8, bold is the only way to brighten, and many terminals show bold in a
// heavier font instead: so every colour must be readable without it. The greys become the
// terminal's white (never bold black, which is black on black there), a bright colour is its
// base colour in bold, and text that would come out in its background's colour is drawn white
// (black on a white background).
// Without colours (or with NO_COLOR) the terminal's own colours are used, bright text in bold
// and text on any background but black in reverse video, as the closing pages are.
#pragma once

#include <array>
#include <cstdint>

#include "console/colour.h"

namespace ashwicket::terminal {

inline constexpr std::array<short, 16> kNearest256 = {
    16,   // black
    19,   // blue
    34,   // green
    37,   // cyan
    124,  // red
    127,  // magenta
    130,  // brown
    248,  // light grey
    240,  // dark grey
    63,   // light blue
    83,   // light green
    87,   // light cyan
    203,  // light red
    207,  // light magenta
    227,  // yellow
    231,  // white
};

// The game numbers its base colours blue first, curses (like ANSI) red first.
inline constexpr std::array<short, 8> kAnsiOf = {
    0,  // black   -> COLOR_BLACK
    4,  // blue    -> COLOR_BLUE
    2,  // green   -> COLOR_GREEN
    6,  // cyan    -> COLOR_CYAN
    1,  // red     -> COLOR_RED
    5,  // magenta -> COLOR_MAGENTA
    3,  // brown   -> COLOR_YELLOW
    7,  // light grey -> COLOR_WHITE
};

enum class ColourDepth { Monochrome, Ansi8, Ansi16, Indexed256 };

// NO_COLOR (no-color.org): set and not empty, it asks for no colours at all.
constexpr bool ColoursWanted(const char* noColor) {
  return noColor == nullptr || *noColor == '\0';
}

constexpr ColourDepth DepthFor(bool hasColours, int colours) {
  if (!hasColours || colours < 8) return ColourDepth::Monochrome;
  if (colours >= 256) return ColourDepth::Indexed256;
  if (colours >= 16) return ColourDepth::Ansi16;
  return ColourDepth::Ansi8;
}

// How one foreground/background pair of the game is drawn: a curses colour pair made of
// these two colour numbers, plus bold or reverse video where colours fall short.
struct CellStyle {
  short foreground = 7;
  short background = 0;
  bool bold = false;
  bool reverse = false;
  friend constexpr bool operator==(const CellStyle&, const CellStyle&) = default;
};

inline constexpr int kDarkGrey = ColourNumber(Colour::DarkGrey);
inline constexpr int kLightGrey = ColourNumber(Colour::LightGrey);

// fg 0-15, bg 0-7.
constexpr CellStyle StyleFor(int fg, int bg, ColourDepth depth) {
  const bool bright = fg >= 8;
  switch (depth) {
    case ColourDepth::Indexed256:
      return {kNearest256[fg], kNearest256[bg], false, false};
    case ColourDepth::Ansi16:
      return {static_cast<short>(kAnsiOf[fg % 8] + (bright ? 8 : 0)), kAnsiOf[bg], false, false};
    case ColourDepth::Ansi8: {
      const bool grey = fg == kDarkGrey || fg == kLightGrey;
      short foreground = grey ? kAnsiOf[kLightGrey] : kAnsiOf[fg % 8];
      const short background = kAnsiOf[bg];
      if (foreground == background && fg != bg) {
        foreground = background == kAnsiOf[kLightGrey] ? kAnsiOf[0] : kAnsiOf[kLightGrey];
      }
      return {foreground, background, bright && fg != kDarkGrey, false};
    }
    case ColourDepth::Monochrome:
      return {7, 0, bright && fg != kDarkGrey, bg != 0};
  }
  return {};
}

}  // namespace ashwicket::terminal
