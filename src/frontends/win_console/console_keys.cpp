#include "frontends/win_console/console_keys.h"

#include <optional>

#include "frontends/common/pc_screen/pc_keyboard.h"
#include "frontends/common/text/cp437.h"

namespace ashwicket::win_console {

namespace {

struct VirtualKey {
  enum class Means {
    Nothing,    // a modifier or a lock key: no key of its own, as on a terminal
    Special,    // a key without a character, whatever the modifiers
    Character,  // a key with a character of its own (Enter, Escape, ...), Alt making it a scan code
  };
  std::uint16_t code;  // Windows' virtual-key code
  Means means;
  std::uint8_t value;  // the scan code, or the character
};

constexpr std::uint8_t Scan(SpecialKey key) {
  return static_cast<std::uint8_t>(key);
}

using Means = VirtualKey::Means;

// The one table. Escape is told by its virtual key: some consoles (Wine's) give it no character.
constexpr VirtualKey kVirtualKeys[] = {
    {0x08, Means::Character, kKeyBackspace},  // VK_BACK
    {0x09, Means::Character, '\t'},           // VK_TAB
    {0x0C, Means::Special, 0x4C},             // VK_CLEAR: the keypad's centre key
    {0x0D, Means::Character, kKeyEnter},      // VK_RETURN
    {0x10, Means::Nothing, 0},                // VK_SHIFT
    {0x11, Means::Nothing, 0},                // VK_CONTROL
    {0x12, Means::Nothing, 0},                // VK_MENU (Alt)
    {0x13, Means::Nothing, 0},                // VK_PAUSE: a terminal never sees it either
    {0x14, Means::Nothing, 0},                // VK_CAPITAL
    {0x1B, Means::Character, kKeyEscape},     // VK_ESCAPE
    {0x21, Means::Special, Scan(SpecialKey::PageUp)},
    {0x22, Means::Special, Scan(SpecialKey::PageDown)},
    {0x23, Means::Special, Scan(SpecialKey::End)},
    {0x24, Means::Special, Scan(SpecialKey::Home)},
    {0x25, Means::Special, Scan(SpecialKey::Left)},
    {0x26, Means::Special, Scan(SpecialKey::Up)},
    {0x27, Means::Special, Scan(SpecialKey::Right)},
    {0x28, Means::Special, Scan(SpecialKey::Down)},
    {0x2D, Means::Special, Scan(SpecialKey::Insert)},
    {0x2E, Means::Special, Scan(SpecialKey::Delete)},
    {0x5B, Means::Nothing, 0},  // VK_LWIN
    {0x5C, Means::Nothing, 0},  // VK_RWIN
    {0x70, Means::Special, Scan(SpecialKey::F1)},
    {0x71, Means::Special, Scan(SpecialKey::F2)},
    {0x72, Means::Special, Scan(SpecialKey::F3)},
    {0x73, Means::Special, Scan(SpecialKey::F4)},
    {0x74, Means::Special, Scan(SpecialKey::F5)},
    {0x75, Means::Special, Scan(SpecialKey::F6)},
    {0x76, Means::Special, Scan(SpecialKey::F7)},
    {0x77, Means::Special, Scan(SpecialKey::F8)},
    {0x78, Means::Special, Scan(SpecialKey::F9)},
    {0x79, Means::Special, Scan(SpecialKey::F10)},
    {0x7A, Means::Special, Scan(SpecialKey::F11)},
    {0x7B, Means::Special, Scan(SpecialKey::F12)},
    {0x90, Means::Nothing, 0},  // VK_NUMLOCK
    {0x91, Means::Nothing, 0},  // VK_SCROLL
    {0xA0, Means::Nothing, 0},  // VK_LSHIFT ... VK_RMENU
    {0xA1, Means::Nothing, 0},
    {0xA2, Means::Nothing, 0},
    {0xA3, Means::Nothing, 0},
    {0xA4, Means::Nothing, 0},
    {0xA5, Means::Nothing, 0},
};

constexpr std::uint16_t kVirtualKeyTwo = '2';  // Ctrl-@ is typed with it
constexpr std::uint8_t kDelete = 0x7F;         // what Ctrl+Backspace types
constexpr char16_t kRepaintKey = 12;           // Ctrl-L: draw everything again, as on a terminal

const VirtualKey* Find(std::uint16_t code) {
  for (const VirtualKey& key : kVirtualKeys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// AltGr is Ctrl and right Alt together, and types characters: only Alt alone is Alt.
bool AltAlone(std::uint32_t controlKeys) {
  const bool alt = (controlKeys & (kLeftAltPressed | kRightAltPressed)) != 0;
  const bool ctrl = (controlKeys & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
  return alt && !ctrl;
}

KeyPress Unlisted() {
  return KeyPress::Special(kUnlistedKeyScanCode);
}

}  // namespace

void ConsoleKeyTranslator::Translate(const ConsoleKeyEvent& event, std::vector<ConsoleKey>& keys) {
  if (!event.down) return;
  std::optional<ConsoleKey> key;
  const bool alt = AltAlone(event.controlKeys);
  const char16_t ch = event.character;
  if (const VirtualKey* entry = Find(event.virtualKey)) {
    switch (entry->means) {
      case Means::Nothing:
        return;
      case Means::Special:
        key = ConsoleKey{ConsoleKey::Kind::Key, KeyPress::Special(entry->value)};
        break;
      case Means::Character:
        if (alt) {
          key = ConsoleKey{ConsoleKey::Kind::Key, AltWith(entry->value)};
        } else if (entry->value == '\t' && (event.controlKeys & kShiftPressed) != 0) {
          key = ConsoleKey{ConsoleKey::Kind::Key, KeyPress::Special(0x0F)};  // Shift+Tab
        } else {
          key = ConsoleKey{ConsoleKey::Kind::Key, KeyPress::Character(entry->value)};
        }
        break;
    }
  } else if (ch >= 0xD800 && ch <= 0xDBFF) {
    highSurrogate_ = ch;  // the rest of it comes in the next event
    return;
  } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
    highSurrogate_ = 0;
    key = ConsoleKey{ConsoleKey::Kind::Key, Unlisted()};  // no such character on the PC
  } else if (ch == 0) {
    // A key that types nothing and has no name here: a key all the same (F13 and beyond, the
    // menu key), unless it is no key at all (Wine reports escape sequences it cannot name as
    // virtual key 0). Ctrl-@ is the 2 key, as on a terminal.
    if (event.virtualKey == 0) return;
    key = ConsoleKey{ConsoleKey::Kind::Key,
                     event.virtualKey == kVirtualKeyTwo ? AltWith(0) : Unlisted()};
  } else if (alt) {
    key = ConsoleKey{ConsoleKey::Kind::Key,
                     ch < 0x80 ? AltWith(static_cast<std::uint8_t>(ch)) : Unlisted()};
  } else if (ch == kRepaintKey) {
    key = ConsoleKey{ConsoleKey::Kind::Repaint, {}};
  } else if (ch == kDelete) {
    key = ConsoleKey{ConsoleKey::Kind::Key, KeyPress::Character(kKeyBackspace)};
  } else if (ch < 0x20) {
    // Ctrl with a letter: the control character, as a terminal reads it.
    key = ConsoleKey{ConsoleKey::Kind::Key, KeyPress::Character(static_cast<std::uint8_t>(ch))};
  } else {
    const auto character = Cp437FromUnicode(ch);
    key =
        ConsoleKey{ConsoleKey::Kind::Key, character ? KeyPress::Character(*character) : Unlisted()};
  }
  for (int i = 0; i < (event.repeat > 0 ? event.repeat : 1); ++i) keys.push_back(*key);
}

}  // namespace ashwicket::win_console
