// The SDL session: the library, the one window and the renderer that draws into it. Opening it
// is the constructor's job, closing it the destructor's.
#pragma once

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "frontends/common/program/options.h"
#include "frontends/window/x11_window.h"

namespace ashwicket::window {

// There is no display to open the window on (or SDL cannot use it).
struct NoDisplay : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlWindow {
 public:
  // Opens the window at options.scale (0: the largest whole scale that fits), centred on the
  // screen's usable area, and full screen if asked for.
  explicit SdlWindow(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  Uint32 PixelFormat() const { return SDL_GetWindowPixelFormat(window_); }
  // The size to draw at, in real pixels (more than the window's size on a high-DPI display).
  void OutputSize(int& width, int& height) const;

  // A title for a while (the caller knows how long), then the game's own again.
  void SetTitle(const char* title);
  void RestoreTitle();

  // Alt+Enter: full screen at the display's own resolution, or back to the window.
  void ToggleFullscreen();

  // The event tells that the window was destroyed by someone else.
  bool Destroyed(const SDL_Event& event) const;

 private:
  std::string title_;  // the game's own: its name, and an unusual time limit
  std::optional<X11WindowGuard> x11_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool covering_ = false;  // full screen made by hand, for want of a window manager
  SDL_Rect windowed_{};    // where the window was before that
};

}  // namespace ashwicket::window
