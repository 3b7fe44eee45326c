/*
 * Runs the game's console in an SDL window on one thread. Sleep and PumpInput block in
 * WaitForEvent on SDL's queue. TakeEvent deals with quit, window and render-reset events at once
 * and keeps key events; DrainEvents hands those to KeyAssembler, which fills the game's queues and
 * may return a full-screen, close or screenshot command. Show paints changed cells into picture_
 * for the presenter to redraw. A signal, checked around every wait, or a closed window leaves by
 * throwing EndedFromOutside. A screenshot's title is kept for five seconds, and waits are
 * shortened so that it is restored on time.
 */
#include "frontends/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>

#include "frontends/common/local_time.h"
#include "frontends/common/system_clock.h"
#include "frontends/window/screenshot.h"
#include "frontends/window/screenshot_system.h"

namespace ashwicket::window {

namespace {

// Long enough to read a path in the title bar.
constexpr double kScreenshotTitle_s = 5.0;

bool IsKeyEvent(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

// SDL waits in whole milliseconds; anything shorter is slept off without it.
int WholeMilliseconds(double seconds) {
  // floor: 0.0009995 s gives 0 ms, so the caller sleeps it off without SDL.
  return static_cast<int>(std::floor(seconds * 1000.0));
}

}  // namespace

// Members are built in declaration order, so window_ exists before presenter_ asks it for its
// renderer and pixel format.
WindowBackend::WindowBackend(const Options& options, EndingSignals& signals)
    : signals_(signals),
      look_(options.look),
      window_(options),
      picture_(options.look, options.bright),
      presenter_(window_.Renderer(), options.look, window_.PixelFormat()) {
  // Only now is the window open; if SdlWindow's constructor throws, the guard still ends the
  // process at once on a signal.
  signals_.Defer();
  // shown_ starts as default cells, and the whole picture is painted from it.
  picture_.PaintAll(shown_);
  presenter_.Update(picture_, {});
  Draw();  // black until the game draws
}

void WindowBackend::Sleep(double duration_s) {
  // Sleeping is waiting on the event queue, so that the window still redraws and can be
  // closed; keys that come in meanwhile wait for the next PumpInput.
  const double end_s = SteadySeconds() + duration_s;
  // Any event ends a wait early, so the loop waits again until end_s.
  for (;;) {
    CheckSignals();
    const double left_s = end_s - SteadySeconds();
    if (left_s <= 0.0) return;
    if (WholeMilliseconds(left_s) < 1) {
      std::this_thread::sleep_for(std::chrono::duration<double>(left_s));
      return;
    }
    SDL_Event event;
    // Key events are kept in keyEvents_ until the next PumpInput delivers them.
    if (WaitForEvent(end_s, event)) TakeEvent(event);
  }
}

void WindowBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  // The wait ends once a key has reached the queues, not on just any event.
  const std::uint64_t before = keys_.KeysDelivered();
  CheckSignals();
  DrainEvents(queues);
  // A timeout of 0 or less only polls.
  if (timeout_s <= 0.0) return;
  const double end_s = SteadySeconds() + timeout_s;
  while (keys_.KeysDelivered() == before && SteadySeconds() < end_s) {
    SDL_Event event;
    if (WaitForEvent(end_s, event)) TakeEvent(event);
    DrainEvents(queues);
  }
}

bool WindowBackend::WaitForEvent(double end_s, SDL_Event& event) {
  // Wakes in time to restore the title even during a long wait.
  const double until_s = titleUntil_s_ ? std::min(end_s, *titleUntil_s_) : end_s;
  // At least 1 ms, even when the deadline has already passed.
  const int ms = std::max(1, WholeMilliseconds(until_s - SteadySeconds()));
  const bool got = SDL_WaitEventTimeout(&event, ms) != 0;
  CheckSignals();  // a signal cuts the wait short
  RestoreTitleWhenDue();
  return got;
}

void WindowBackend::DrainEvents(KeyQueues& queues) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) TakeEvent(event);
  for (; !keyEvents_.empty(); keyEvents_.pop_front()) DeliverKeyEvent(keyEvents_.front(), queues);
}

void WindowBackend::Show(const ScreenBuffer& screen) {
  const Cells& frame = screen.AllCells();
  // shown_ takes the new frame even when nothing changed, so the next comparison starts from it.
  const std::vector<SDL_Rect> changed = picture_.PaintChanged(shown_, frame);
  shown_ = frame;
  if (changed.empty()) return;
  presenter_.Update(picture_, changed);
  Draw();
}

void WindowBackend::Draw() {
  int width = 0;
  int height = 0;
  // Real pixels; 0x0 when SDL cannot tell.
  window_.OutputSize(width, height);
  presenter_.Draw(width, height);
}

void WindowBackend::TakeEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT || window_.Destroyed(event))
    throw EndedFromOutside{.how = "the window was closed"};
  if (event.type == SDL_WINDOWEVENT) TakeWindowEvent(event.window);
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    // The renderer's textures may be gone, so the presenter is rebuilt from the whole picture.
    presenter_.Reset();
    presenter_.Update(picture_, {});
    Draw();
  }
  if (IsKeyEvent(event.type)) keyEvents_.push_back(event);
}

void WindowBackend::TakeWindowEvent(const SDL_WindowEvent& event) {
  // A new size, or part of the window uncovered: the picture afresh.
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_EXPOSED) {
    Draw();
  }
}

void WindowBackend::CheckSignals() const {
  // The signal number travels with the exception, so the process can later end by that same
  // signal.
  if (const int signal = signals_.Take()) throw EndedFromOutside{.signal = signal};
}

void WindowBackend::SaveScreenshot() {
  const std::tm local = LocalTime(std::time(nullptr));
  // The title is where a player started from a desktop menu looks; standard error is for the
  // record.
  std::string title;
  try {
    title =
        "Screenshot saved: " + window::SaveScreenshot(picture_, look_, ScreenshotFolder(), local);
  } catch (const std::runtime_error& error) {
    title = std::string("Screenshot not saved: ") + error.what();
    std::fprintf(stderr, "ashwicket-window: screenshot not saved: %s\n", error.what());
  }
  window_.SetTitle(title.c_str());
  // WaitForEvent shortens its waits to this deadline.
  titleUntil_s_ = SteadySeconds() + kScreenshotTitle_s;
}

void WindowBackend::RestoreTitleWhenDue() {
  // Restores the title once, then clears the deadline.
  if (!titleUntil_s_ || SteadySeconds() < *titleUntil_s_) return;
  window_.RestoreTitle();
  titleUntil_s_.reset();
}

void WindowBackend::DeliverKeyEvent(const SDL_Event& event, KeyQueues& queues) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      switch (keys_.KeyDown(key.sym, key.scancode, key.mod, event.key.repeat != 0, queues)) {
        case KeyAssembler::Command::kToggleFullscreen:
          window_.ToggleFullscreen();
          break;
        case KeyAssembler::Command::kCloseWindow:
          // The same exception as closing the window from the window manager.
          throw EndedFromOutside{.how = "the window was closed"};
        case KeyAssembler::Command::kScreenshot:
          SaveScreenshot();
          break;
        case KeyAssembler::Command::kNone:
          break;
      }
      break;
    }
    case SDL_TEXTINPUT:
      keys_.Text(event.text.text, queues);
      break;
    case SDL_KEYUP:
      keys_.KeyUp(event.key.keysym.scancode, queues);
      break;
    default:
      break;
  }
}

}  // namespace ashwicket::window
