/*
 * Words the messages for a window that cannot open, or that opens smaller than --scale asked, from
 * plain values and SDL's error text, so every case can be checked without a display.
 */
#include "frontends/window/start_notices.h"

#include <cstring>

#include "frontends/common/pixels/look_geometry.h"

namespace ashwicket::window {

namespace {

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

bool IsInvisibleDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string NoWindowReason(const char* requested, const char* sdlError) {
  const bool asked = requested != nullptr && *requested != '\0';
  // A driver that draws nowhere gets its own message, because SDL started fine with it and has no
  // error to give.
  if (asked && IsInvisibleDriver(requested)) {
    return std::string("SDL_VIDEODRIVER=") + requested +
           " draws the window nowhere it can be seen: unset it to use the display";
  }
  // A null and an empty error both leave out the parenthesis.
  const std::string why = sdlError != nullptr && *sdlError != '\0' ? sdlError : "";
  if (asked) {
    return std::string("cannot open the window with SDL_VIDEODRIVER=") + requested +
           (why.empty() ? "" : " (" + why + ")") + ": unset it to use the display";
  }
  // For example, "no display to open the window on (reason)", or with no reason just the first
  // part.
  return "no display to open the window on" + (why.empty() ? std::string() : " (" + why + ")");
}

std::optional<std::string> ReducedScaleNotice(Look look, int scale, const SDL_Rect& usable,
                                              const SDL_Rect& opened) {
  // 0 means --scale was not given, so there is nothing to report.
  if (scale <= 0) return std::nullopt;
  const LookGeometry g = GeometryOf(look);
  const int width = g.shownWidth * scale;
  const int height = g.shownHeight * scale;
  // With a shown size of 720x540 at scale 3 the window would be 2160x1620; on a usable area of
  // 1920x1050 that gives the notice.
  if (width <= usable.w && height <= usable.h) return std::nullopt;
  return "--scale " + std::to_string(scale) + " (" + Size(width, height) +
         ") does not fit the screen (" + Size(usable.w, usable.h) +
         " usable): the window opens at " + Size(opened.w, opened.h) + " instead";
}

}  // namespace ashwicket::window
