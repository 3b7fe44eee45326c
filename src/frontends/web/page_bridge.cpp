#include "frontends/web/page_bridge.h"

#include <emscripten.h>

namespace ashwicket::web {

namespace {

// clang-format off
EM_JS(double, js_seconds_since_midnight, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
         now.getMilliseconds() / 1000;
});

EM_JS(void, js_show_pixels, (const std::uint8_t* bytes, int x, int y, int width, int height), {
  AshwicketPage.showPixels(HEAPU8, bytes, x, y, width, height);
});

EM_ASYNC_JS(void, js_wait_for_input, (double timeout_ms), {
  await AshwicketPage.waitForInput(timeout_ms);
});

EM_JS(void, js_append_log, (const char* text, int length), {
  AshwicketPage.appendLog(UTF8ToString(text, length));
});

EM_JS(void, js_waiting, (const char* what), {
  AshwicketPage.waiting(UTF8ToString(what));
});

EM_ASYNC_JS(void, js_wait_for_play_again, (), {
  await AshwicketPage.waitForPlayAgain();
});

// Returns the value's length in UTF-8 bytes and copies as much of it as fits.
EM_JS(int, js_time_limit_parameter, (char* buffer, int size), {
  const value = AshwicketPage.parameter("time-limit");
  if (value === null) return -1;
  if (size > 0) stringToUTF8(value, buffer, size);
  return lengthBytesUTF8(value);
});

EM_JS(void, js_show_error, (const char* text, int length), {
  AshwicketPage.showError(UTF8ToString(text, length));
});
// clang-format on

}  // namespace

double PageSecondsSinceMidnight() {
  return js_seconds_since_midnight();
}

void PageShowPixels(const CanvasPixels& pixels, const PixelArea& area) {
  js_show_pixels(pixels.Bytes(), area.x, area.y, area.width, area.height);
}

void PageWaitForInput(double timeout_s) {
  js_wait_for_input(timeout_s * 1000.0);
}

void PageAppendLog(std::string_view utf8) {
  js_append_log(utf8.data(), static_cast<int>(utf8.size()));
}

void PageWaiting(const char* what) {
  js_waiting(what);
}

void PageWaitForPlayAgain() {
  js_wait_for_play_again();
}

std::optional<std::string> PageTimeLimitParameter() {
  const int length = js_time_limit_parameter(nullptr, 0);
  if (length < 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(length) + 1, '\0');  // room for the terminator
  js_time_limit_parameter(value.data(), static_cast<int>(value.size()));
  value.pop_back();
  return value;
}

void PageShowError(std::string_view utf8) {
  js_show_error(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace ashwicket::web
