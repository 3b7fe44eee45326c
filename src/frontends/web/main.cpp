// ashwicket.html: the game in a browser page. One game after another in the same page: when a
// game ends its last screen stays until the player asks for the next one.
#include <emscripten.h>

#include <exception>
#include <string>
#include <variant>

#include "console/console.h"
#include "frontends/common/game_title.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/page_keyboard.h"
#include "frontends/web/page_options.h"
#include "frontends/web/page_text_log.h"
#include "frontends/web/web_backend.h"
#include "play/game_loop.h"

using namespace ashwicket;
using namespace ashwicket::web;

// The page's key and text handlers. Strings arrive as UTF-8; code points as numbers.
extern "C" {
EMSCRIPTEN_KEEPALIVE int ashwicket_key_down(const char* name, int codePoint, int modifiers,
                                            const char* physicalKey) {
  return TheKeyboard().KeyDown(name, static_cast<char32_t>(codePoint),
                               static_cast<unsigned>(modifiers), physicalKey)
             ? 1
             : 0;
}
EMSCRIPTEN_KEEPALIVE void ashwicket_key_up(const char* physicalKey) {
  TheKeyboard().KeyUp(physicalKey);
}
EMSCRIPTEN_KEEPALIVE void ashwicket_text(int codePoint) {
  TheKeyboard().Text(static_cast<char32_t>(codePoint));
}
EMSCRIPTEN_KEEPALIVE void ashwicket_key_tap(const char* name) {
  TheKeyboard().NamedKeyTap(name);
}
EMSCRIPTEN_KEEPALIVE void ashwicket_keys_lost() {
  TheKeyboard().ReleaseAll();
}
}

namespace {

void PlayOneGame(int limitMinutes) {
  WebBackend backend;
  PageTextLog log;
  Console console(backend);
  console.AddTextSink(log);
  try {
    RunGame(console, limitMinutes);
  } catch (const GameEnded&) {
    // The screen stays as the game left it.
  }
}

}  // namespace

int main() {
  try {
    const auto options = ReadPageOptions(PageTimeLimitParameter());
    if (const auto* message = std::get_if<std::string>(&options)) {
      PageShowError(*message);
      return 1;
    }
    const int limitMinutes = std::get<PageOptions>(options).limitMinutes;
    emscripten_set_window_title(GameTitle(limitMinutes).c_str());
    for (;;) {
      PlayOneGame(limitMinutes);
      PageWaitForPlayAgain();
    }
  } catch (const std::exception& error) {
    PageShowError(std::string("The game stopped on an internal error: ") + error.what());
    return 1;
  }
}
