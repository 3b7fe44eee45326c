// The functions the page's script calls in the game (page/*.js, through Game.call): keys, text
// and lines the player typed, the page hidden or left, the player's settings, and the picture's
// place in the stage. Strings arrive as UTF-8; code points as numbers.
#include <emscripten.h>

#include "frontends/common/pixels/picture_fit.h"
#include "frontends/web/key_translation.h"
#include "frontends/web/page_bridge.h"
#include "frontends/web/page_kept.h"
#include "frontends/web/page_keyboard.h"
#include "frontends/web/page_lines.h"
#include "frontends/web/web_backend.h"

using namespace ashwicket;
using namespace ashwicket::web;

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
EMSCRIPTEN_KEEPALIVE void ashwicket_keep_now() {
  PageKeptGame::KeepPlayedGameNow();
}
EMSCRIPTEN_KEEPALIVE void ashwicket_keys_lost() {
  TheKeyboard().ReleaseAll();
}
EMSCRIPTEN_KEEPALIVE void ashwicket_set_bright(int bright) {
  if (const auto area = PageCanvas().SetBright(bright != 0)) PageShowPixels(PageCanvas(), *area);
}
EMSCRIPTEN_KEEPALIVE void ashwicket_set_reduced_motion(int reduced) {
  SetReducedMotion(reduced != 0);
}
// Where the picture goes in an area of width x height device pixels, as the window places it:
// the answer goes straight back to the page (PagePlacePicture), each number by its name.
EMSCRIPTEN_KEEPALIVE void ashwicket_fit_picture(int width, int height) {
  PagePlacePicture(FitPictureInArea(Look::Vga, width, height));
}
}
