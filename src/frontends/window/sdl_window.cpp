#include "frontends/window/sdl_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "frontends/window/layout.h"

namespace ashwicket::window {

namespace {

constexpr const char* kTitle = "Ashwicket";

// While SDL looks for a display, the libraries it tries print their own complaints (libwayland
// on a missing XDG_RUNTIME_DIR, say). Without a display the player gets one clear line from us
// instead, so stderr is muted for that moment.
class StderrMuted {
 public:
  StderrMuted() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrMuted() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StderrMuted(const StderrMuted&) = delete;
  StderrMuted& operator=(const StderrMuted&) = delete;

 private:
  int saved_;
};

// Drivers that draw nowhere a player could see. SDL falls back on them when it finds no display.
bool IsInvisible(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Where the window may go: the display's area without panels and docks.
SDL_Rect UsableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  if (SDL_GetDisplayBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  return {0, 0, 1024, 768};
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) {
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  // A page can wait for a key for hours; the screen saver may do its job meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Interrupt and terminate are ours (signals.h): SDL's handlers would hold them back while it
  // waits for the display.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  x11_.emplace();
  int failed;
  {
    StderrMuted muted;
    failed = SDL_Init(SDL_INIT_VIDEO);
  }
  if (failed) {
    throw NoDisplay(std::string("no display to open the window on (") + SDL_GetError() + ")");
  }
  if (IsInvisible(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw NoDisplay("no display to open the window on");
  }

  const SDL_Rect start = StartWindow(options.look, options.scale, UsableArea());
  window_ = SDL_CreateWindow(kTitle, start.x, start.y, start.w, start.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw NoDisplay("cannot open the window (" + error + ")");
  }
  x11_->Watch(window_);
  if (options.fullscreen) ToggleFullscreen();
  SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
  SDL_StopTextInput();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  x11_.reset();  // only now: SDL_Quit reads the last errors about the window
}

bool SdlWindow::Destroyed(const SDL_Event& event) const {
  return x11_ && x11_->WindowDestroyed(event);
}

void SdlWindow::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

void SdlWindow::SetTitle(const char* title) {
  SDL_SetWindowTitle(window_, title);
}

void SdlWindow::ToggleFullscreen() {
  if (covering_) {
    // Back from covering the display: where and how large the window was.
    covering_ = false;
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    return;
  }
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  if (WindowManagerRuns(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // No window manager, so no decorations either: a window over the whole display is full screen.
  SDL_Rect display;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  covering_ = true;
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

}  // namespace ashwicket::window
