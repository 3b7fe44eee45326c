// Where the window is not on X11 (Windows, a Linux build without Xlib): SDL is trusted with
// full screen, rendering and the window's end.
#include "frontends/window/x11_window.h"

namespace ashwicket::window {

bool WindowManagerRuns(SDL_Window*) {
  return true;
}
bool DirectRenderingOffered(SDL_Window*) {
  return true;
}
X11WindowGuard::X11WindowGuard() = default;
void X11WindowGuard::Watch(SDL_Window*) {}
X11WindowGuard::~X11WindowGuard() = default;
bool X11WindowGuard::WindowDestroyed(const SDL_Event&) const {
  return false;
}

}  // namespace ashwicket::window
