// What SDL's key and text events mean to the game, as pure functions: no SDL state is touched,
// so the whole keyboard mapping can be checked without a display.
#pragma once

#include <SDL_keycode.h>

#include <string>
#include <string_view>

#include "console/keys.h"

namespace ashwicket::window {

struct KeyDownMeaning {
  enum class Kind {
    kIgnore,              // modifiers and lock keys alone, keys the game has no code for
    kPress,               // a complete press, given in `press`
    kPressInsteadOfText,  // likewise, and the text the system may send for the key is not typed
    kAwaitText,           // a character key: its character arrives in the text event that follows
    kToggleFullscreen,    // Alt+Enter, which the game never sees
    kCloseWindow,         // Alt+F4, for when no window manager takes it first
    kScreenshot,          // Ctrl+F12, which the game never sees
  };
  Kind kind = Kind::kIgnore;
  KeyPress press{};
};

// One key going down. `modifiers` is SDL's KMOD_* state at that moment.
KeyDownMeaning TranslateKeyDown(SDL_Keycode key, Uint16 modifiers);

}  // namespace ashwicket::window
