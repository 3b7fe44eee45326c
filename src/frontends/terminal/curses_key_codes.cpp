// The curses codes of keys, and the PC keys they stand for.
#include "frontends/terminal/key_translation.h"

#include <curses.h>

#include "frontends/common/pc_screen/pc_keyboard.h"

namespace ashwicket::terminal {

namespace {

// Keys without a character. The keypad's corner keys count as their cursor-block twins, some
// terminals send Find/Select for Home/End, and a shifted key is the key itself.
constexpr CursesKeyName kSpecialKeys[] = {
    {KEY_UP, SpecialKey::Up},
    {KEY_SR, SpecialKey::Up},
    {KEY_DOWN, SpecialKey::Down},
    {KEY_SF, SpecialKey::Down},
    {KEY_LEFT, SpecialKey::Left},
    {KEY_SLEFT, SpecialKey::Left},
    {KEY_RIGHT, SpecialKey::Right},
    {KEY_SRIGHT, SpecialKey::Right},
    {KEY_HOME, SpecialKey::Home},
    {KEY_A1, SpecialKey::Home},
    {KEY_FIND, SpecialKey::Home},
    {KEY_SHOME, SpecialKey::Home},
    {KEY_END, SpecialKey::End},
    {KEY_C1, SpecialKey::End},
    {KEY_SELECT, SpecialKey::End},
    {KEY_SEND, SpecialKey::End},
    {KEY_PPAGE, SpecialKey::PageUp},
    {KEY_A3, SpecialKey::PageUp},
    {KEY_SPREVIOUS, SpecialKey::PageUp},
    {KEY_NPAGE, SpecialKey::PageDown},
    {KEY_C3, SpecialKey::PageDown},
    {KEY_SNEXT, SpecialKey::PageDown},
    {KEY_IC, SpecialKey::Insert},
    {KEY_SIC, SpecialKey::Insert},
    {KEY_DC, SpecialKey::Delete},
    {KEY_SDC, SpecialKey::Delete},
    {KEY_F(1), SpecialKey::F1},
    {KEY_F(2), SpecialKey::F2},
    {KEY_F(3), SpecialKey::F3},
    {KEY_F(4), SpecialKey::F4},
    {KEY_F(5), SpecialKey::F5},
    {KEY_F(6), SpecialKey::F6},
    {KEY_F(7), SpecialKey::F7},
    {KEY_F(8), SpecialKey::F8},
    {KEY_F(9), SpecialKey::F9},
    {KEY_F(10), SpecialKey::F10},
    {KEY_F(11), SpecialKey::F11},
    {KEY_F(12), SpecialKey::F12},
};

struct CursesScanCode {
  int cursesCode;
  std::uint8_t scanCode;
};

// Other keys of the PC keyboard that type no character here.
constexpr CursesScanCode kOtherPcKeys[] = {
    {KEY_BTAB, 0x0F},  // Shift+Tab: the Tab key
    {KEY_B2, 0x4C},    // the keypad's centre key
};

struct CursesCharacter {
  int cursesCode;
  std::uint8_t character;
};

// Codes that stand for a character other than themselves.
constexpr CursesCharacter kCharacterKeys[] = {
    {'\r', kKeyEnter},     {'\n', kKeyEnter},     {KEY_ENTER, kKeyEnter},
    {0x7f, kKeyBackspace}, {'\b', kKeyBackspace}, {KEY_BACKSPACE, kKeyBackspace},
};

}  // namespace

KeyMeaning UnlistedKey() {
  return KeyMeaning::Of(KeyPress::Special(kUnlistedKeyScanCode));
}

std::span<const CursesKeyName> CursesSpecialKeys() {
  return kSpecialKeys;
}

KeyMeaning TranslateKey(int code) {
  for (const CursesCharacter& entry : kCharacterKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Character(entry.character));
  }
  for (const CursesKeyName& entry : kSpecialKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Special(entry.key));
  }
  for (const CursesScanCode& entry : kOtherPcKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Special(entry.scanCode));
  }
  if (code == kRepaintKey) return KeyMeaning::RepaintScreen();
  // Character 0 would read as the start of a key without a character: Ctrl-@ is the 2 key.
  if (code == 0) return KeyMeaning::Of(AltWith(0));
  if (code >= 1 && code <= 126) {
    return KeyMeaning::Of(KeyPress::Character(static_cast<std::uint8_t>(code)));
  }
  // Not keys: nothing read, a new terminal size, a mouse report curses took apart.
  if (code == ERR || code == KEY_RESIZE || code == KEY_MOUSE) return KeyMeaning::None();
  return UnlistedKey();  // F13 and up, Help, Print, ... and keys curses has no name for
}

}  // namespace ashwicket::terminal
