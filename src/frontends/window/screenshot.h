// Ctrl+F12: the screen as it is shown at scale 1 (720x540 for the VGA look, 640x400 for the
// square one), written as a PNG file with libpng.
#pragma once

#include <SDL_surface.h>

#include <ctime>
#include <memory>
#include <string>

#include "frontends/window/picture.h"

namespace ashwicket::window {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture scaled to its shown size the way the window scales it, as RGB24 pixels. Throws
// std::runtime_error when SDL cannot.
SurfacePtr RenderShownPicture(const Picture& picture, Look look);

// Writes the shown picture into `folder` under a name of its own (never over another file)
// and returns the file's path. Throws std::runtime_error saying why it could not.
std::string SaveScreenshot(const Picture& picture, Look look, const std::string& folder,
                           const std::tm& local);

}  // namespace ashwicket::window
