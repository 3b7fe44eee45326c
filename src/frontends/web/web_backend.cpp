#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "frontends/web/page_bridge.h"
#include "frontends/web/page_keyboard.h"
#include "frontends/web/page_lines.h"

namespace ashwicket::web {

namespace {
bool reducedMotion = false;
constexpr double kCalmRedraw_s = 1.0;
}  // namespace

CanvasPixels& PageCanvas() {
  static CanvasPixels canvas;
  return canvas;
}

void SetReducedMotion(bool reduced) {
  reducedMotion = reduced;
}

WebBackend::WebBackend() : LineBackend(TheLines()), startOfDay_s_(PageSecondsSinceMidnight()) {
  TheKeyboard().Clear();
  TheLines().Clear();
}

double WebBackend::MonotonicSeconds() {
  // performance.now(): real time, also while the tab sits in the background and its timers
  // are held back, so the countdown is right whenever the game next looks.
  return emscripten_get_now() / 1000.0;
}

void WebBackend::Sleep(double duration_s) {
  // Keys that arrive meanwhile wait in the page keyboard for the next PumpInput.
  emscripten_sleep(static_cast<unsigned>(std::lround(duration_s * 1000.0)));
}

// Keys from the screen view, or a line from the text view's field that answers a page.
bool WebBackend::Deliver(KeyQueues& queues) {
  queues_ = &queues;
  const bool keys = TheKeyboard().Deliver(queues) > 0;
  const bool line = AnswerWaits(queues, 0.0);
  if (!keys && !line) return false;
  keysArrived_ = true;
  return true;
}

std::optional<std::string> WebBackend::TakeLine() {
  auto line = LineBackend::TakeLine();
  if (line) keysArrived_ = true;  // its frame answers the player: shown at once
  return line;
}

void WebBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  if (Deliver(queues) || timeout_s <= 0.0) return;
  const double end_s = MonotonicSeconds() + timeout_s;
  for (;;) {
    const double now_s = MonotonicSeconds();
    double left_s = end_s - now_s;
    // A frame held back must not wait for the game's next one: that may never come.
    if (held_) {
      if (now_s >= nextPresent_s_) {
        Present();
        continue;
      }
      left_s = std::min(left_s, nextPresent_s_ - now_s);
    }
    if (left_s <= 0.0) return;
    PageWaitForInput(left_s);
    if (Deliver(queues)) return;
  }
}

void WebBackend::Show(const ScreenBuffer& screen) {
  latest_ = screen.AllCells();
  // Keys typed in a burst are taken one a frame, and the reader draws what a key did in the
  // frame after the one it took the key in: all of those frames answer keys.
  const bool keysTyped = keysArrived_ || (queues_ != nullptr && queues_->WaitingEvents() > 0);
  const bool answersKeys = keysTyped || keysTypedLastFrame_;
  keysTypedLastFrame_ = keysTyped;
  if (!reducedMotion || answersKeys || MonotonicSeconds() >= nextPresent_s_) {
    Present();
  } else {
    held_ = true;
  }
}

void WebBackend::Present() {
  if (const auto area = PageCanvas().Paint(latest_)) PageShowPixels(PageCanvas(), *area);
  held_ = false;
  keysArrived_ = false;
  nextPresent_s_ = MonotonicSeconds() + kCalmRedraw_s;
}

void WebBackend::WaitsFor(Wait wait) {
  LineBackend::WaitsFor(wait);
  switch (wait) {
    case Wait::Key:
    case Wait::Answer:
      PageWaiting(PageWait::Key);
      return;
    case Wait::LineBegins:
    case Wait::LineBeginsTypedAhead:
      PageWaiting(PageWait::Line);
      return;
    case Wait::LineEnds:
      return;  // the page hears of the next wait
    case Wait::LastKey:
      PageWaiting(PageWait::LastKey);
      return;
  }
}

}  // namespace ashwicket::web
