// The console backend of the desktop window: the system clock, the window's key events and the
// window's pixels. One thread; waiting always blocks on SDL's event queue.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "console/ways_out.h"
#include "frontends/common/ending_signals.h"
#include "frontends/common/options.h"
#include "frontends/common/system_clock.h"
#include "frontends/window/key_assembler.h"
#include "frontends/window/picture.h"
#include "frontends/window/presenter.h"
#include "frontends/window/sdl_window.h"

namespace ashwicket::window {

class WindowBackend final : public SystemClockBackend {
 public:
  // Signals are the guard's to act on until the window is open, the backend's after.
  // Closing the window throws EndedFromOutside out of the waits.
  WindowBackend(const Options& options, EndingSignals& signals);  // throws NoDisplay

  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer& screen) override;

 private:
  // Takes everything SDL has, then hands the key events over to the game's queues.
  void DrainEvents(KeyQueues& queues);
  // Waits for one event until end_s at the latest (or until a temporary title is due to go);
  // false if none came.
  bool WaitForEvent(double end_s, SDL_Event& event);
  // Window events are dealt with at once; key events are kept for the queues.
  void TakeEvent(const SDL_Event& event);
  void TakeWindowEvent(const SDL_WindowEvent& event);
  void DeliverKeyEvent(const SDL_Event& event, KeyQueues& queues);
  // Throws EndedFromOutside when a signal came in.
  void CheckSignals() const;
  // Draws the whole window from the picture as it is.
  void Draw();
  void SaveScreenshot();
  void RestoreTitleWhenDue();

  EndingSignals& signals_;
  Look look_;
  SdlWindow window_;
  Picture picture_;
  Presenter presenter_;
  KeyAssembler keys_;
  std::deque<SDL_Event> keyEvents_;     // waiting to be delivered into the game's queues
  Cells shown_{};                       // the frame the picture holds
  std::optional<double> titleUntil_s_;  // while the title says something for a while
};

}  // namespace ashwicket::window
