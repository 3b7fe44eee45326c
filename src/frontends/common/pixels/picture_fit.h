// Where the drawn screen goes in an area of any size, as arithmetic only: the window and the
// browser page both place their picture with it, so every size can be checked without either.
//
// The picture is scaled "sharp bilinear": first by whole numbers (each pixel an exact block),
// then to the final area with linear filtering, which then blends only across the edge between
// two blocks. That keeps it sharp at any size, where a plain linear stretch from the small
// picture would blur it and a nearest-pixel stretch would make rows of uneven height.
#pragma once

#include "frontends/common/pixels/look_geometry.h"

namespace ashwicket {

struct AreaSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const AreaSize&, const AreaSize&) = default;
};

struct PictureFit {
  int x = 0;  // where the picture is shown, in the area's pixels; black bars around it
  int y = 0;
  int width = 0;
  int height = 0;
  int prescaleX = 1;  // the whole-number scale before the filtered one, in each direction
  int prescaleY = 1;
  friend constexpr bool operator==(const PictureFit&, const PictureFit&) = default;
};

// The largest area with the aspect aspectWidth:aspectHeight inside width x height.
AreaSize LargestWithAspect(int aspectWidth, int aspectHeight, int width, int height);

// In an area of width x height pixels. The VGA look fills the largest 4:3 area. The square
// look keeps whole-number scales, centred; in an area smaller than the picture both scale it
// down to the largest area of their aspect.
PictureFit FitPictureInArea(Look look, int width, int height);

}  // namespace ashwicket
