#include "frontends/web/key_translation.h"

#include "frontends/common/text/cp437.h"

namespace ashwicket::web {

namespace {

struct NamedKey {
  std::string_view name;
  KeyPress press;
  // Function keys stay the browser's too (F5 reloads, F11 is full screen, F12 the developer
  // tools); every other key here would scroll or navigate. Tab is not here at all: with or
  // without Shift it moves the focus through the page, and never reaches the game.
  bool keepFromBrowser;
};

constexpr KeyPress Special(SpecialKey key) {
  return KeyPress::Special(key);
}

constexpr NamedKey kNamedKeys[] = {
    {"Enter", KeyPress::Character(kKeyEnter), true},
    {"Backspace", KeyPress::Character(kKeyBackspace), true},
    {"Escape", KeyPress::Character(kKeyEscape), true},
    {"ArrowUp", Special(SpecialKey::Up), true},
    {"ArrowDown", Special(SpecialKey::Down), true},
    {"ArrowLeft", Special(SpecialKey::Left), true},
    {"ArrowRight", Special(SpecialKey::Right), true},
    {"Home", Special(SpecialKey::Home), true},
    {"End", Special(SpecialKey::End), true},
    {"PageUp", Special(SpecialKey::PageUp), true},
    {"PageDown", Special(SpecialKey::PageDown), true},
    {"Insert", Special(SpecialKey::Insert), true},
    {"Delete", Special(SpecialKey::Delete), true},
    {"F1", Special(SpecialKey::F1), false},
    {"F2", Special(SpecialKey::F2), false},
    {"F3", Special(SpecialKey::F3), false},
    {"F4", Special(SpecialKey::F4), false},
    {"F5", Special(SpecialKey::F5), false},
    {"F6", Special(SpecialKey::F6), false},
    {"F7", Special(SpecialKey::F7), false},
    {"F8", Special(SpecialKey::F8), false},
    {"F9", Special(SpecialKey::F9), false},
    {"F10", Special(SpecialKey::F10), false},
    {"F11", Special(SpecialKey::F11), false},
    {"F12", Special(SpecialKey::F12), false},
};

// Ctrl, Meta or Alt (other than AltGr) make a key a browser or system shortcut: Ctrl-R, Ctrl-T,
// Alt+Left and the like keep working, and the game has no use for them.
bool IsShortcut(unsigned modifiers) {
  if (modifiers & kAltGraph) return false;
  return (modifiers & (kCtrl | kAlt | kMeta)) != 0;
}

}  // namespace

KeyDownMeaning TranslateKeyDown(std::string_view name, char32_t codePoint, unsigned modifiers) {
  if (IsShortcut(modifiers)) return {};
  if (name.empty()) {
    // A character key is the game's even when code page 437 lacks its character: it must not
    // type into the page either.
    return {TranslateText(codePoint), true};
  }
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return {key.press, key.keepFromBrowser};
  }
  return {};  // modifiers alone, lock keys, media keys, dead keys
}

std::optional<KeyPress> TranslateText(char32_t codePoint) {
  if (const auto ch = Cp437FromUnicode(codePoint)) return KeyPress::Character(*ch);
  return std::nullopt;
}

}  // namespace ashwicket::web
