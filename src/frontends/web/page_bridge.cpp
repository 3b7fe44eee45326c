#include "frontends/web/page_bridge.h"

#include <emscripten.h>

namespace ashwicket::web {

namespace {

// clang-format off
EM_JS(void, js_started, (int width, int height), {
  AshwicketPage.started(width, height);
});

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

EM_JS(void, js_log_update, (const char* text, int length, const char* cue), {
  AshwicketPage.logUpdate(UTF8ToString(text, length), UTF8ToString(cue));
});

EM_JS(void, js_log_command, (const char* text, int length), {
  AshwicketPage.logCommand(UTF8ToString(text, length));
});

EM_JS(void, js_waiting, (const char* what), {
  AshwicketPage.waiting(UTF8ToString(what));
});

// The fit goes over as an object, so the page reads each number by its name.
EM_JS(void, js_place_picture, (int x, int y, int width, int height, int prescaleX, int prescaleY), {
  AshwicketPage.placePicture({x, y, width, height, prescaleX, prescaleY});
});

EM_ASYNC_JS(void, js_wait_for_play_again, (const char* text, int length), {
  await AshwicketPage.waitForPlayAgain(UTF8ToString(text, length));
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

// The page's names for the cue that ends an update of the log (text_view.js's kCues).
const char* CueName(LogCue cue) {
  switch (cue) {
    case LogCue::None:
      return "none";
    case LogCue::Page:
      return "page";
    case LogCue::TextViewOnly:
      return "text-view";
  }
  return "";  // not a LogCue: the page refuses the empty name
}

// The page's names for the waits (text_view.js's kWaits).
const char* WaitName(PageWait wait) {
  switch (wait) {
    case PageWait::Key:
      return "key";
    case PageWait::Line:
      return "line";
    case PageWait::LastKey:
      return "last-key";
  }
  return "";  // not a PageWait: the page refuses the empty name
}

}  // namespace

void PageStarted(int pictureWidth, int pictureHeight) {
  js_started(pictureWidth, pictureHeight);
}

double PageSecondsSinceMidnight() {
  return js_seconds_since_midnight();
}

void PageShowPixels(const CanvasPixels& pixels, const PixelArea& area) {
  js_show_pixels(pixels.Bytes(), area.x, area.y, area.width, area.height);
}

void PageWaitForInput(double timeout_s) {
  js_wait_for_input(timeout_s * 1000.0);
}

void PageLogUpdate(std::string_view paragraphs, LogCue cue) {
  js_log_update(paragraphs.data(), static_cast<int>(paragraphs.size()), CueName(cue));
}

void PageLogCommand(std::string_view command) {
  js_log_command(command.data(), static_cast<int>(command.size()));
}

void PageWaiting(PageWait wait) {
  js_waiting(WaitName(wait));
}

void PagePlacePicture(const PictureFit& fit) {
  js_place_picture(fit.x, fit.y, fit.width, fit.height, fit.prescaleX, fit.prescaleY);
}

void PageWaitForPlayAgain(std::string_view gameOver) {
  js_wait_for_play_again(gameOver.data(), static_cast<int>(gameOver.size()));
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
