#include "frontends/window/sdl_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontends/common/program/game_title.h"
#include "frontends/window/layout.h"
#include "frontends/window/quiet_stderr.h"
#include "frontends/window/start_notices.h"
#include "frontends/window/window_icon.h"

namespace ashwicket::window {

namespace {

// SDL's OpenGL renderer on a machine without a GPU runs on Mesa's software rasteriser: every
// frame drawn whole on a pool of threads, and a hundred megabytes of compiler in memory. SDL's
// own software renderer does the same work on our one thread and hands the pixels to the X
// server through shared memory.
bool RunsOnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (std::strstr(name, software)) return true;
  }
  return false;
}

// The GPU's renderer where there is a GPU, else SDL's software one; SDL_RENDER_DRIVER in the
// environment chooses for itself. An X server without direct rendering (Xvfb, say) is known to
// have no GPU for us before OpenGL is even loaded.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return SDL_CreateRenderer(window, -1, 0);
  if (DirectRenderingOffered(window)) {
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (accelerated && !RunsOnSoftwareGl(accelerated)) return accelerated;
    if (accelerated) SDL_DestroyRenderer(accelerated);
  }
  // The software renderer draws on the window's surface, which SDL would otherwise put on the
  // screen through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Where the window may go: the display's area without panels and docks.
SDL_Rect UsableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  if (SDL_GetDisplayBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) return usable;
  return {0, 0, 1024, 768};
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) : title_(GameTitle(options.limitMinutes)) {
  SDL_SetHint(SDL_HINT_APP_NAME, "Ashwicket");
  // A page can wait for a key for hours; the screen saver may do its job meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Interrupt and terminate are ours (common/program/ending_signals.h): SDL's handlers would hold them back
  // while it waits for the display.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  x11_.emplace();
  int failed;
  {
    StderrMuted muted;
    failed = SDL_Init(SDL_INIT_VIDEO);
  }
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (failed) throw NoDisplay(NoWindowReason(requested, SDL_GetError()));
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw NoDisplay(NoWindowReason(requested, nullptr));
  }

  const SDL_Rect usable = UsableArea();
  const SDL_Rect start = StartWindow(options.look, options.scale, usable);
  if (const auto notice = ReducedScaleNotice(options.look, options.scale, usable, start)) {
    std::fprintf(stderr, "ashwicket-window: %s\n", notice->c_str());
  }
  window_ = SDL_CreateWindow(title_.c_str(), start.x, start.y, start.w, start.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = CreateRenderer(window_);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw NoDisplay("cannot open the window (" + error + ")");
  }
  x11_->Watch(window_);
  // Without it the window manager shows a generic icon unless it finds the desktop entry.
  if (const SurfacePtr icon = WindowIcon()) SDL_SetWindowIcon(window_, icon.get());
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

void SdlWindow::RestoreTitle() {
  SDL_SetWindowTitle(window_, title_.c_str());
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
