// The console backend of the browser page: the page's clock, the keys its event handlers
// collected, and the canvas. The game's waits become Asyncify sleeps, so the page stays live.
#pragma once

#include "console/backend.h"
#include "frontends/web/canvas_pixels.h"

namespace ashwicket::web {

class WebBackend final : public Backend {
 public:
  WebBackend();  // a new game: keys typed before it are dropped

  double MonotonicSeconds() override;
  double SecondsSinceMidnightAtStart() override { return startOfDay_s_; }
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer& screen) override;

 private:
  CanvasPixels pixels_;
  double startOfDay_s_ = 0.0;
};

}  // namespace ashwicket::web
