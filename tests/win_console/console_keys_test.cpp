// The Windows console's key events to the PC's keys, by the one table and the terminal's rules:
// run here on any system, the events spelt as ReadConsoleInputW gives them.
#include "frontends/win_console/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontends/common/pc_screen/pc_keyboard.h"

namespace ashwicket::win_console {
namespace {

constexpr std::uint32_t kCtrl = kLeftCtrlPressed;
constexpr std::uint32_t kAlt = kLeftAltPressed;
// AltGr is right Alt together with left Ctrl, and the AltGr row expects its typed character, not
// an Alt scan code.
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

ConsoleKey Key(KeyPress press) {
  return {ConsoleKey::Kind::Key, press};
}

ConsoleKey Char(std::uint8_t ch) {
  return Key(KeyPress::Character(ch));
}

ConsoleKey Special(SpecialKey key) {
  return Key(KeyPress::Special(key));
}

// The key every case expects for keys and characters with no PC counterpart.
const ConsoleKey kUnlisted = Key(KeyPress::Special(kUnlistedKeyScanCode));

struct Case {
  const char* what;
  // From the cases, the fields read as: pressed, repeat count, virtual-key code, UTF-16 unit,
  // modifier flags.
  ConsoleKeyEvent event;
  std::vector<ConsoleKey> keys;
};

// Some rows are less obvious. Shift+Tab gives scan code 0x0F. Alt with a letter gives AltWith, and
// Ctrl with the 2 key and no character gives AltWith(0). Ctrl-L asks for a repaint instead of a
// key. é becomes 0x82, while the euro sign and an unnamed key become kUnlisted. A repeat count of
// 3 gives three keys, and a release, a lone modifier or virtual-key 0 gives none.
TEST(ConsoleKeys, EachEventIsTheKeyAPcKeyboardReports) {
  const Case cases[] = {
      {"a letter", {true, 1, 0x41, u'a', 0}, {Char('a')}},
      {"Shift with it", {true, 1, 0x41, u'A', kShiftPressed}, {Char('A')}},
      {"Escape, as Wine sends it: no character", {true, 1, 0x1B, 0, 0}, {Char(kKeyEscape)}},
      {"Escape with its character", {true, 1, 0x1B, 0x1B, 0}, {Char(kKeyEscape)}},
      {"Enter", {true, 1, 0x0D, u'\r', 0}, {Char(kKeyEnter)}},
      {"Backspace", {true, 1, 0x08, u'\b', 0}, {Char(kKeyBackspace)}},
      {"Ctrl+Backspace", {true, 1, 0x08, 0x7F, kCtrl}, {Char(kKeyBackspace)}},
      {"Tab", {true, 1, 0x09, u'\t', 0}, {Char('\t')}},
      {"Shift+Tab: the Tab key",
       {true, 1, 0x09, u'\t', kShiftPressed},
       {Key(KeyPress::Special(0x0F))}},
      {"F1", {true, 1, 0x70, 0, 0}, {Special(SpecialKey::F1)}},
      {"F12", {true, 1, 0x7B, 0, 0}, {Special(SpecialKey::F12)}},
      {"an arrow", {true, 1, 0x26, 0, 0}, {Special(SpecialKey::Up)}},
      {"an arrow with Ctrl is the arrow", {true, 1, 0x25, 0, kCtrl}, {Special(SpecialKey::Left)}},
      {"Page Down", {true, 1, 0x22, 0, 0}, {Special(SpecialKey::PageDown)}},
      {"Delete", {true, 1, 0x2E, 0, 0}, {Special(SpecialKey::Delete)}},
      {"Alt with a letter: its scan code", {true, 1, 0x41, u'a', kAlt}, {Key(AltWith('a'))}},
      {"Alt with Enter", {true, 1, 0x0D, u'\r', kAlt}, {Key(AltWith('\r'))}},
      {"AltGr types its character", {true, 1, 0x51, u'@', kAltGr}, {Char('@')}},
      {"Ctrl with a letter: the control character", {true, 1, 0x41, 1, kCtrl}, {Char(1)}},
      {"Ctrl-@ is the 2 key", {true, 1, 0x32, 0, kCtrl}, {Key(AltWith(0))}},
      {"Ctrl-L repaints", {true, 1, 0x4C, 12, kCtrl}, {{ConsoleKey::Kind::Repaint, {}}}},
      {"a letter of code page 437", {true, 1, 0x45, u'\u00e9', 0}, {Char(0x82)}},
      {"a character the PC lacks", {true, 1, 0x45, u'\u20ac', kAltGr}, {kUnlisted}},
      {"a key with no name here", {true, 1, 0x7C, 0, 0}, {kUnlisted}},
      {"a repeat folded into one event",
       {true, 3, 0x58, u'x', 0},
       {Char('x'), Char('x'), Char('x')}},
      {"a release", {false, 1, 0x41, u'a', 0}, {}},
      {"Shift on its own", {true, 1, 0x10, 0, kShiftPressed}, {}},
      {"Caps Lock", {true, 1, 0x14, 0, 0}, {}},
      {"no key at all (Wine's unnamed sequences)", {true, 1, 0, 0, 0}, {}},
  };
  for (const Case& test : cases) {
    // A fresh translator per row keeps state, such as a waiting surrogate half, from leaking
    // between rows.
    ConsoleKeyTranslator translator;
    std::vector<ConsoleKey> keys;
    translator.Translate(test.event, keys);
    EXPECT_EQ(keys, test.keys) << test.what;
  }
}

TEST(ConsoleKeys, ACharacterBeyondSixteenBitsIsOneKey) {
  ConsoleKeyTranslator translator;
  std::vector<ConsoleKey> keys;
  // The translator keeps the high surrogate and emits nothing until the low one arrives.
  translator.Translate({true, 1, 0, 0xD83D, 0}, keys);  // U+1F600 in two events
  EXPECT_TRUE(keys.empty()) << "its first half waits for the second";
  translator.Translate({true, 1, 0, 0xDE00, 0}, keys);
  // The pair makes U+1F600, which code page 437 lacks, so one kUnlisted comes out, not two.
  EXPECT_EQ(keys, std::vector<ConsoleKey>{kUnlisted});
}

}  // namespace
}  // namespace ashwicket::win_console
