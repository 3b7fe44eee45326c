#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <cmath>

#include "frontends/web/page_bridge.h"
#include "frontends/web/page_keyboard.h"

namespace ashwicket::web {

WebBackend::WebBackend() : startOfDay_s_(PageSecondsSinceMidnight()) {
  TheKeyboard().Clear();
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

void WebBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  if (TheKeyboard().Deliver(queues) > 0 || timeout_s <= 0.0) return;
  const double end_s = MonotonicSeconds() + timeout_s;
  for (;;) {
    const double left_s = end_s - MonotonicSeconds();
    if (left_s <= 0.0) return;
    PageWaitForInput(left_s);
    if (TheKeyboard().Deliver(queues) > 0) return;
  }
}

void WebBackend::Show(const ScreenBuffer& screen) {
  if (const auto area = pixels_.Paint(screen.AllCells())) PageShowPixels(pixels_, *area);
}

}  // namespace ashwicket::web
