/*
 * Fits the drawn picture into an area: LargestWithAspect finds the biggest rectangle of an aspect,
 * and FitPictureInArea centres a whole-number multiple (square look) or that rectangle.
 */
#include "frontends/common/pixels/picture_fit.h"

#include <algorithm>

namespace ashwicket {

AreaSize LargestWithAspect(int aspectWidth, int aspectHeight, int width, int height) {
  const long long w = width;
  const long long h = height;
  // Compares by cross-multiplying in 64 bits: when the area is no wider than the aspect, its width
  // is the limit.
  if (w * aspectHeight <= h * aspectWidth) {
    return {width, static_cast<int>(w * aspectHeight / aspectWidth)};
  }
  return {static_cast<int>(h * aspectWidth / aspectHeight), height};
}

PictureFit FitPictureInArea(Look look, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const LookGeometry g = GeometryOf(look);
  const int wholeScale = std::min(width / g.shownWidth, height / g.shownHeight);
  AreaSize size;
  int prescaleX = wholeScale;
  int prescaleY = wholeScale;
  if (look == Look::Square && wholeScale >= 1) {
    size = {g.shownWidth * wholeScale, g.shownHeight * wholeScale};
  } else {
    size = LargestWithAspect(g.shownWidth, g.shownHeight, width, height);
    // For example, Vga in 1440x1080: shown 720x540, size 1440x1080, prescales 1440/720=2 and
    // 1080/400=2.
    prescaleX = std::max(1, size.width / g.pictureWidth);
    prescaleY = std::max(1, size.height / g.pictureHeight);
  }
  return {(width - size.width) / 2,
          (height - size.height) / 2,
          size.width,
          size.height,
          prescaleX,
          prescaleY};
}

}  // namespace ashwicket
