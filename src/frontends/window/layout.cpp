/*
 * Converts the shared picture placement into SDL rectangles and sizes the first window: a whole
 * scale of the shown picture, shrunk to the largest area of its aspect if it overflows the usable
 * area, then centred.
 */
#include "frontends/window/layout.h"

#include <algorithm>

#include "frontends/common/pixels/picture_fit.h"

namespace ashwicket::window {

namespace {

SDL_Rect Centred(AreaSize size, const SDL_Rect& in) {
  return {in.x + (in.w - size.width) / 2, in.y + (in.h - size.height) / 2, size.width, size.height};
}

}  // namespace

PictureLayout FitPicture(Look look, int width, int height) {
  const PictureFit fit = FitPictureInArea(look, width, height);
  return {{fit.x, fit.y, fit.width, fit.height}, fit.prescaleX, fit.prescaleY};
}

SDL_Rect StartWindow(Look look, int scale, const SDL_Rect& usable) {
  const LookGeometry g = GeometryOf(look);
  if (scale <= 0) {
    // For a 640x480 shown picture in a 1920x1040 usable area this gives min(3, 2) = 2.
    scale = std::max(1, std::min(usable.w / g.shownWidth, usable.h / g.shownHeight));
  }
  AreaSize size{g.shownWidth * scale, g.shownHeight * scale};
  if (size.width > usable.w || size.height > usable.h) {
    size = LargestWithAspect(g.shownWidth, g.shownHeight, usable.w, usable.h);
  }
  return Centred(size, usable);
}

}  // namespace ashwicket::window
