// ashwicket.html: the game in a browser page. One game after another in the same page: when a
// game ends its last screen stays until the player asks for the next one.
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <variant>

#include "console/console.h"
#include "frontends/common/pixels/picture_fit.h"
#include "frontends/common/program/game_title.h"
#include "frontends/web/key_translation.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/page_kept.h"
#include "frontends/web/page_keyboard.h"
#include "frontends/web/page_lines.h"
#include "frontends/web/page_options.h"
#include "frontends/web/page_text_log.h"
#include "frontends/web/web_backend.h"
#include "play/game_end.h"
#include "play/game_loop.h"

using namespace ashwicket;
using namespace ashwicket::web;

// The page's key, text and line handlers. Strings arrive as UTF-8; code points as numbers.
extern "C" {
// The modifiers come as one flag each (0 or 1), so the page holds no copy of the bits.
EMSCRIPTEN_KEEPALIVE int ashwicket_key_down(const char* name, int codePoint, int ctrl, int alt,
                                            int meta, int altGraph, const char* physicalKey) {
  const unsigned modifiers = (ctrl != 0 ? kCtrl : 0U) | (alt != 0 ? kAlt : 0U) |
                             (meta != 0 ? kMeta : 0U) | (altGraph != 0 ? kAltGraph : 0U);
  return TheKeyboard().KeyDown(name, static_cast<char32_t>(codePoint), modifiers, physicalKey) ? 1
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
EMSCRIPTEN_KEEPALIVE void ashwicket_line(const char* line) {
  TheLines().Push(line);
}
// The page is hidden or left: the game in progress is kept at once.
EMSCRIPTEN_KEEPALIVE void ashwicket_keep_now();
EMSCRIPTEN_KEEPALIVE void ashwicket_keys_lost() {
  TheKeyboard().ReleaseAll();
}
EMSCRIPTEN_KEEPALIVE void ashwicket_set_bright(int bright) {
  if (const auto area = PageCanvas().SetBright(bright != 0)) PageShowPixels(PageCanvas(), *area);
}
EMSCRIPTEN_KEEPALIVE void ashwicket_set_reduced_motion(int reduced) {
  SetReducedMotion(reduced != 0);
}
// Where the picture goes in an area of width x height device pixels, as the window places
// it: x, y, width, height, and the whole-number prescale in each direction.
EMSCRIPTEN_KEEPALIVE const int* ashwicket_fit_picture(int width, int height) {
  static int answer[6];
  const PictureFit fit = FitPictureInArea(Look::Vga, width, height);
  const int values[6] = {fit.x, fit.y, fit.width, fit.height, fit.prescaleX, fit.prescaleY};
  std::copy(std::begin(values), std::end(values), answer);
  return answer;
}
}

namespace {

// On the screen's bottom row, in the log and in the help line alike.
constexpr std::string_view kGameOver = "The game is over. Play again starts a new one.";

// The last screen stays, but its bottom row no longer asks for a key that does nothing now.
void ShowGameOver() {
  Cells frame = PageCanvas().Shown();
  const std::size_t bottom = CellIndex(kRows, 1);
  const Cell first = frame[bottom];
  for (std::size_t column = 0; column < std::size_t{kColumns}; ++column) {
    const char ch = column < kGameOver.size() ? kGameOver[column] : ' ';
    frame[bottom + column] = Cell{static_cast<std::uint8_t>(ch), first.fg, first.bg};
  }
  if (const auto area = PageCanvas().Paint(frame)) PageShowPixels(PageCanvas(), *area);
}

// The game being played, for the page's ashwicket_keep_now.
PageKeptGame* g_kept = nullptr;

void PlayOneGame(int limitMinutes) {
  WebBackend backend;
  PageTextLog log({PageLogUpdate, PageLogCommand});
  Console console(backend);
  TextSink* const sinks[] = {&log};
  PageKeptGame kept;
  struct Current {
    explicit Current(PageKeptGame& game) { g_kept = &game; }
    ~Current() { g_kept = nullptr; }
  } current(kept);
  try {
    RunGame(console, limitMinutes, sinks, &backend, &kept);
  } catch (const GameEnded&) {
    // The screen stays as the game left it.
  }
}

}  // namespace

EMSCRIPTEN_KEEPALIVE void ashwicket_keep_now() {
  if (g_kept != nullptr) g_kept->KeepNow();
}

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
