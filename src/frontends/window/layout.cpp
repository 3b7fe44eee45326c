#include "frontends/window/layout.h"

#include <algorithm>

namespace ashwicket::window {

namespace {

struct Size {
  int w = 0;
  int h = 0;
};

// The largest area with the aspect aspectW:aspectH inside width x height.
Size LargestWithAspect(int aspectW, int aspectH, int width, int height) {
  const long long w = width;
  const long long h = height;
  if (w * aspectH <= h * aspectW) return {width, static_cast<int>(w * aspectH / aspectW)};
  return {static_cast<int>(h * aspectW / aspectH), height};
}

SDL_Rect Centred(Size size, const SDL_Rect& in) {
  return {in.x + (in.w - size.w) / 2, in.y + (in.h - size.h) / 2, size.w, size.h};
}

}  // namespace

PictureLayout FitPicture(Look look, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const LookGeometry g = GeometryOf(look);
  const SDL_Rect drawable{0, 0, width, height};
  const int wholeScale = std::min(width / g.shownWidth, height / g.shownHeight);
  if (look == Look::Square && wholeScale >= 1) {
    const Size size{g.shownWidth * wholeScale, g.shownHeight * wholeScale};
    return {Centred(size, drawable), wholeScale, wholeScale};
  }
  const Size size = LargestWithAspect(g.shownWidth, g.shownHeight, width, height);
  return {Centred(size, drawable), std::max(1, size.w / g.pictureWidth),
          std::max(1, size.h / g.pictureHeight)};
}

SDL_Rect StartWindow(Look look, int scale, const SDL_Rect& usable) {
  const LookGeometry g = GeometryOf(look);
  if (scale <= 0) {
    scale = std::max(1, std::min(usable.w / g.shownWidth, usable.h / g.shownHeight));
  }
  Size size{g.shownWidth * scale, g.shownHeight * scale};
  if (size.w > usable.w || size.h > usable.h) {
    size = LargestWithAspect(g.shownWidth, g.shownHeight, usable.w, usable.h);
  }
  return Centred(size, usable);
}

}  // namespace ashwicket::window
