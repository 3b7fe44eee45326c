// ashwicket.html's main loop: one game after another in the same page. When a game ends its
// last screen stays until the player asks for the next one.
#include <emscripten.h>

#include <exception>
#include <string>
#include <variant>

#include "console/console.h"
#include "frontends/common/program/game_title.h"
#include "frontends/web/canvas_pixels.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/page_game_over.h"
#include "frontends/web/page_kept.h"
#include "frontends/web/page_options.h"
#include "frontends/web/page_text_log.h"
#include "frontends/web/web_backend.h"
#include "play/game_end.h"
#include "play/game_loop.h"

using namespace ashwicket;
using namespace ashwicket::web;

namespace {

void PlayOneGame(int limitMinutes) {
  WebBackend backend;
  PageTextLog log({PageLogUpdate, PageLogCommand});
  Console console(backend);
  TextSink* const sinks[] = {&log};
  PageKeptGame kept;  // the game being played, while it lives
  try {
    RunGame(console, limitMinutes, sinks, &backend, &kept);
  } catch (const GameEnded&) {
    // The screen stays as the game left it.
  }
}

}  // namespace

int main() {
  PageStarted(kScreenWidth, kScreenHeight);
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
      ShowGameOver();
      PageWaitForPlayAgain(kGameOver);
    }
  } catch (const std::exception& error) {
    PageShowError(std::string("The game stopped on an internal error: ") + error.what());
    return 1;
  }
}
