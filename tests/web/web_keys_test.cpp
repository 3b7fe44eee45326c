// The page's keyboard: the DOM's key values and text turned into the game's character queue and
// event queue, and which keys the page keeps from the browser.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key_queues.h"
#include "frontends/web/key_translation.h"
#include "frontends/web/page_keyboard.h"
#include "support/taken_keys.h"

namespace ashwicket::web {
namespace {

using testing::Special;
using testing::Taken;

Taken Deliver(PageKeyboard& keyboard) {
  KeyQueues queues;
  keyboard.Deliver(queues);
  return testing::TakeAll(queues);
}

TEST(WebKeys, OneKeyTable) {
  struct Case {
    const char* what;
    const char* name;  // the DOM key value of a key without a character
    char32_t codePoint;
    unsigned modifiers;
    std::string character;  // empty: the game gets nothing
    bool keepFromBrowser;
  };
  const Case cases[] = {
      {"letter", "", U'a', 0, "a", true},
      {"capital", "", U'Q', 0, "Q", true},
      {"space, which would scroll", "", U' ', 0, " ", true},
      {"full stop", "", U'.', 0, ".", true},
      {"e acute in code page 437", "", U'\u00E9', 0, "\x82", true},
      {"AltGr types text", "", U'@', kCtrl | kAlt | kAltGraph, "@", true},
      {"a character the screen lacks, kept from the page", "", U'\u20AC', 0, "", true},
      {"Ctrl-R reloads", "", U'r', kCtrl, "", false},
      {"Ctrl-T opens a tab", "", U't', kCtrl, "", false},
      {"Meta-W", "", U'w', kMeta, "", false},
      {"Enter", "Enter", 0, 0, "\r", true},
      {"Backspace, which could navigate", "Backspace", 0, 0, "\b", true},
      {"Escape", "Escape", 0, 0, "\x1B", true},
      {"Tab only moves the focus", "Tab", 0, 0, "", false},
      {"arrow", "ArrowUp", 0, 0, Special(SpecialKey::Up), true},
      {"Page Down", "PageDown", 0, 0, Special(SpecialKey::PageDown), true},
      {"Delete", "Delete", 0, 0, Special(SpecialKey::Delete), true},
      {"F1 reaches the game and the browser", "F1", 0, 0, Special(SpecialKey::F1), false},
      {"F5 still reloads", "F5", 0, 0, Special(SpecialKey::F5), false},
      {"F11 still goes full screen", "F11", 0, 0, Special(SpecialKey::F11), false},
      {"F12 still opens the tools", "F12", 0, 0, Special(SpecialKey::F12), false},
      {"Alt+Left goes back", "ArrowLeft", 0, kAlt, "", false},
      {"Shift alone", "Shift", 0, 0, "", false},
      {"a dead key", "Dead", 0, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageKeyboard keyboard;
    EXPECT_EQ(keyboard.KeyDown(c.name, c.codePoint, c.modifiers, "Key"), c.keepFromBrowser);
    keyboard.KeyUp("Key");
    const Taken taken = Deliver(keyboard);
    if (c.character.empty()) {
      EXPECT_TRUE(taken.characters.empty());
      EXPECT_TRUE(taken.events.empty());
      continue;
    }
    ASSERT_EQ(taken.characters, std::vector<std::string>{c.character});
    ASSERT_EQ(taken.events.size(), 2u);
    EXPECT_GT(taken.events[0], 0);
    EXPECT_EQ(taken.events[1], -taken.events[0]);
  }
}

// A release carries its press's code, whatever the key's value has become since (Shift let go
// first); auto-repeat presses again; a release without its press is nobody's.
TEST(WebKeys, ReleasesPairWithTheirPressByPhysicalKey) {
  PageKeyboard keyboard;
  keyboard.KeyDown("", U'A', 0, "KeyA");
  keyboard.KeyDown("", U'A', 0, "KeyA");
  keyboard.KeyDown("ArrowLeft", 0, 0, "ArrowLeft");
  keyboard.KeyUp("KeyA");
  keyboard.KeyUp("KeyA");
  keyboard.KeyUp("KeyB");
  const Taken taken = Deliver(keyboard);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{"A", "A", Special(SpecialKey::Left)}));
  const int left = SpecialKeyCode(SpecialKey::Left);
  EXPECT_EQ(taken.events, (std::vector<int>{'A', 'A', left, -'A'}));

  // The page lost the keyboard with the arrow still down: its release comes now.
  keyboard.ReleaseAll();
  EXPECT_EQ(Deliver(keyboard).events, std::vector<int>{-left});
  keyboard.KeyUp("ArrowLeft");
  EXPECT_TRUE(Deliver(keyboard).events.empty());
}

// A held key that repeats as another key (Shift or Alt pressed while it repeats) lets the key
// it was go up first: no press is left without its release.
TEST(WebKeys, HeldKeyRepeatingAsAnotherKeyReleasesTheOneItWas) {
  PageKeyboard keyboard;
  keyboard.KeyDown("", U'a', 0, "KeyA");
  keyboard.KeyDown("", U'A', 0, "KeyA");
  keyboard.KeyUp("KeyA");
  EXPECT_EQ(Deliver(keyboard).events, (std::vector<int>{'a', -'a', 'A', -'A'}));
}

// Phone keyboards send text and editing actions, not keys: each is a press and its release.
TEST(WebKeys, TextAndTapsPressAndRelease) {
  PageKeyboard keyboard;
  // The CJK character has no cell on the screen.
  for (const char32_t ch : std::u32string_view(U"l\u00F6\u4E00k")) keyboard.Text(ch);
  keyboard.NamedKeyTap("Backspace");
  keyboard.NamedKeyTap("Enter");
  const Taken taken = Deliver(keyboard);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{"l", "\x94", "k", "\b", "\r"}));
  EXPECT_EQ(taken.events, (std::vector<int>{'l', -'l', 0x94, -0x94, 'k', -'k', 8, -8, 13, -13}));
}

// Keys typed while no game reads them are dropped when the next game starts, and never pile up
// beyond what the game's event queue could hold.
TEST(WebKeys, WaitingKeysAreBoundedAndClearedForANewGame) {
  PageKeyboard keyboard;
  for (std::size_t i = 0; i < kEventQueueCapacity; ++i) keyboard.Text(U'x');
  keyboard.Text(U'y');
  const Taken taken = Deliver(keyboard);
  ASSERT_EQ(taken.events.size(), kEventQueueCapacity);
  EXPECT_EQ(taken.events.back(), -'y');

  keyboard.KeyDown("", U'z', 0, "KeyZ");
  keyboard.Clear();
  keyboard.KeyUp("KeyZ");
  KeyQueues queues;
  EXPECT_EQ(keyboard.Deliver(queues), 0u);
}

}  // namespace
}  // namespace ashwicket::web
