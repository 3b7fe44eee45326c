// The console backend of the browser page: the page's clock, the keys its event handlers
// collected (the screen view), the lines its field sent (the text view), and the canvas. The game's
// waits become Asyncify sleeps, so the page stays live.
#pragma once

#include "frontends/common/line_backend.h"
#include "frontends/web/canvas_pixels.h"

namespace ashwicket::web {

class WebBackend final : public LineBackend {
 public:
  WebBackend();  // a new game: keys typed before it are dropped

  double MonotonicSeconds() override;
  double SecondsSinceMidnightAtStart() override { return startOfDay_s_; }
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer& screen) override;
  // The page's field learns whether Enter sends a command or turns a page, and the lines it
  // sent learn what they answer. The console tells the narration first, so the log has said
  // everything before the wait.
  void WaitsFor(Wait wait) override;
  // The text view's next line, whole, while the reader waits for one.
  std::optional<std::string> TakeLine() override;

 private:
  bool Deliver(KeyQueues& queues);
  void Present();

  double startOfDay_s_ = 0.0;
  Cells latest_{};                     // the game's latest frame
  bool held_ = false;                  // latest_ is not on the canvas yet (reduced motion)
  bool keysArrived_ = false;           // since the last frame went to the canvas
  const KeyQueues* queues_ = nullptr;  // the game's, for the keys it has yet to take
  bool keysTypedLastFrame_ = false;
  double nextPresent_s_ = 0.0;  // under reduced motion, the clock alone redraws no sooner
};

// The page's picture, one for every game in the page: it keeps the last screen of a game
// after the game, and is painted again when the player switches brighter text.
CanvasPixels& PageCanvas();
// prefers-reduced-motion: what only the clock changed (the countdown) reaches the canvas once
// a second; what a key changed, at once.
void SetReducedMotion(bool reduced);

}  // namespace ashwicket::web
