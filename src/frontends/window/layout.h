// Where the picture goes in a window of any size, and how big the window starts: the shared
// placement (frontends/common/pixels/picture_fit.h) in SDL's rectangles, so that every size can be
// checked without a display.
#pragma once

#include <SDL_rect.h>

#include "frontends/common/pixels/look_geometry.h"

namespace ashwicket::window {

struct PictureLayout {
  SDL_Rect area{};    // where the picture is shown; black bars around it
  int prescaleX = 1;  // the whole-number scale before the filtered one, in each direction
  int prescaleY = 1;
  friend bool operator==(const PictureLayout& a, const PictureLayout& b) {
    return SDL_RectEquals(&a.area, &b.area) && a.prescaleX == b.prescaleX &&
           a.prescaleY == b.prescaleY;
  }
};

// In a drawable of width x height pixels. The VGA look fills the largest 4:3 area. The square
// look keeps whole-number scales, centred; in a drawable smaller than the picture both scale it
// down to the largest area of their aspect.
PictureLayout FitPicture(Look look, int width, int height);

// The window at the start: `scale` times the picture as shown (0: the largest whole scale that
// fits `usable`, at least 1), centred on `usable`. A window that would not fit is made the
// largest area of the look's aspect that does, so no part of it is ever off the screen.
SDL_Rect StartWindow(Look look, int scale, const SDL_Rect& usable);

}  // namespace ashwicket::window
