// What the browser's key events mean to the game, as pure functions of the DOM's `key` value and
// modifiers: no browser state is touched, so the mapping is checked in the native unit tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/keys.h"

namespace ashwicket::web {

// A key's modifiers, as bits.
enum ModifierBits : unsigned {
  kCtrl = 1,
  kAlt = 2,
  kMeta = 4,
  kAltGraph = 8,  // AltGr, which some systems also report as Ctrl+Alt
};

struct KeyDownMeaning {
  std::optional<KeyPress> press;  // what the game gets, if anything
  bool keepFromBrowser = false;   // the page cancels the browser's own action for this key
};

// One key going down. `name` is the DOM key value of a key that types no character ("Enter",
// "ArrowUp", "F5"); for a key that types one, `name` is empty and `codePoint` is the character.
KeyDownMeaning TranslateKeyDown(std::string_view name, char32_t codePoint, unsigned modifiers);

// A character that arrived as text without a key of its own (a phone's on-screen keyboard, an
// input method): the game's press, if code page 437 has the character.
std::optional<KeyPress> TranslateText(char32_t codePoint);

}  // namespace ashwicket::web
