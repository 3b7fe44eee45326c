// What the window needs to know of X11 beyond what SDL tells it. Elsewhere (Wayland, a build
// without Xlib) these do nothing and SDL is trusted.
//
// Closing: SDL keeps a second connection to the X server, through which it wakes its own wait
// for events by sending a message to our window. When the window goes while such a message is
// on its way (Alt+F4 at the wrong moment), or when something else destroys the window under
// SDL's feet (xdotool windowclose, a crashed window manager), the server answers with BadWindow,
// and Xlib's default for any error is to print it and exit with status 1. Errors about our own
// window, which is gone or going, are dropped instead; every other error still goes to Xlib.
// A lost connection ends the game through EndPlayNow rather than with Xlib's own message.
#pragma once

#include <SDL_events.h>
#include <SDL_video.h>

namespace ashwicket::window {

// Whether a window manager looks after the window. Going full screen is its job on X11:
// without one, SDL's request goes unanswered and the window has to cover the display by itself.
bool WindowManagerRuns(SDL_Window* window);

// Whether the X server offers direct rendering (DRI2 or DRI3), without which OpenGL can only be
// Mesa's software rasteriser. True where that cannot be told.
bool DirectRenderingOffered(SDL_Window* window);

// Drops Xlib's errors about our window. It has to be made before SDL_Init and go after
// SDL_Quit: SDL puts its own handler in front of the one it finds at start and gives that one
// back before it closes its connections, which is when the last errors are read.
class X11WindowGuard {
 public:
  X11WindowGuard();
  // The window is open: its errors are dropped from now, and SDL hands over the X events
  // themselves so that WindowDestroyed can see them.
  void Watch(SDL_Window* window);
  ~X11WindowGuard();
  X11WindowGuard(const X11WindowGuard&) = delete;
  X11WindowGuard& operator=(const X11WindowGuard&) = delete;

  // The event says that the window was destroyed from outside, or an error said it is gone.
  bool WindowDestroyed(const SDL_Event& event) const;
};

}  // namespace ashwicket::window
