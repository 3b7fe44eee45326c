// The window's own icon: the 48x48 picture of the desktop entry's icon, built into the program
// so that a window manager that does not match the window to the desktop entry still shows it.
#pragma once

#include "frontends/window/screenshot.h"

namespace ashwicket::window {

// The icon as an RGBA surface, or null (SDL's error set) if it cannot be made.
SurfacePtr WindowIcon();

}  // namespace ashwicket::window
