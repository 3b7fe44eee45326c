// The sizes of the two looks of the drawn screen (the window and the browser page). Vga: the
// PC's colour text mode, 9-pixel cells (720x400) on a 4:3 monitor, so each pixel is 1.35 times
// taller than wide. Square: 8-pixel cells on square pixels (640x400).
#pragma once

#include "console/screen_buffer.h"
#include "frontends/common/pixels/font.h"

namespace ashwicket {

// How the drawn screen looks: the PC's 9-dot cells at 4:3, or 8-dot cells on square pixels.
enum class Look { Vga, Square };

struct LookGeometry {
  int cellWidth = kGlyphWidth;
  int pictureWidth = 0;  // the picture the cells make, in its own pixels
  int pictureHeight = 0;
  int shownWidth = 0;  // the picture as shown at scale 1, aspect corrected
  int shownHeight = 0;
};

constexpr LookGeometry GeometryOf(Look look) {
  const int height = kRows * kGlyphHeight;
  if (look == Look::Square) {
    const int width = kColumns * kGlyphWidth;
    return {kGlyphWidth, width, height, width, height};
  }
  const int cellWidth = kGlyphWidth + 1;
  const int width = kColumns * cellWidth;
  return {cellWidth, width, height, width, width * 3 / 4};
}

}  // namespace ashwicket
