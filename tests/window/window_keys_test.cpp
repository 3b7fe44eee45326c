// The window's keyboard: SDL's key-down, text and key-up events turned into the game's
// character queue and event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_queues.h"
#include "frontends/window/key_assembler.h"
#include "frontends/window/key_translation.h"
#include "support/taken_keys.h"

namespace ashwicket::window {
namespace {

using Command = KeyAssembler::Command;

using testing::Special;
using testing::TakeAll;
using testing::Taken;

// One key pressed and released, with the text SDL sends for it on a US layout (null: none).
TEST(WindowKeys, OneKeyTable) {
  // `character` is what reaches the character queue, and `code` is the press event; its release is
  // the negated code. Special keys use scan code × 256, so Up is 72 × 256. Alt with a printable
  // key sends NUL and then the scan code: Alt+a gives {0, 0x1E} and 0x1E × 256. A character
  // outside code page 437, and Alt with a letter it has no scan code for, both get 0xFF.
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 modifiers;
    const char* text;
    std::string character;  // empty: the key reaches neither queue
    int code;
    // A window command row expects this value from KeyDown and nothing in either queue.
    Command command = Command::kNone;
  } cases[] = {
      {"letter", SDLK_a, KMOD_NONE, "a", "a", 'a'},
      {"letter with Shift", SDLK_a, KMOD_LSHIFT, "A", "A", 'A'},
      {"letter with Caps Lock", SDLK_a, KMOD_CAPS, "A", "A", 'A'},
      {"space", SDLK_SPACE, KMOD_NONE, " ", " ", ' '},
      {"full stop", SDLK_PERIOD, KMOD_NONE, ".", ".", '.'},
      {"question mark", SDLK_SLASH, KMOD_RSHIFT, "?", "?", '?'},
      {"digit", SDLK_7, KMOD_NONE, "7", "7", '7'},
      {"apostrophe", SDLK_QUOTE, KMOD_NONE, "'", "'", '\''},
      {"Enter", SDLK_RETURN, KMOD_NONE, nullptr, "\r", 13},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, nullptr, "\r", 13},
      {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, nullptr, "\r", 13},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, nullptr, "\b", 8},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, nullptr, "\x1b", 27},
      {"Tab", SDLK_TAB, KMOD_NONE, nullptr, "\t", 9},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, nullptr, "\x03", 3},
      {"Up", SDLK_UP, KMOD_NONE, nullptr, Special(SpecialKey::Up), 72 * 256},
      {"Left", SDLK_LEFT, KMOD_NONE, nullptr, Special(SpecialKey::Left), 75 * 256},
      {"F1", SDLK_F1, KMOD_NONE, nullptr, Special(SpecialKey::F1), 59 * 256},
      {"F12", SDLK_F12, KMOD_NONE, nullptr, Special(SpecialKey::F12), 134 * 256},
      {"Delete", SDLK_DELETE, KMOD_NONE, nullptr, Special(SpecialKey::Delete), 83 * 256},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, nullptr, Special(SpecialKey::Up), 72 * 256},
      {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, "8", "8", '8'},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, nullptr,
       Special(SpecialKey::Delete), 83 * 256},
      {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, nullptr, "", 0},
      {"accented letter", 0xE9, KMOD_NONE, "\xC3\xA9", "\x82", 0x82},
      {"AltGr reported as Ctrl+Alt", SDLK_q, KMOD_RALT | KMOD_LCTRL, "@", "@", '@'},
      {"AltGr reported as Mode", SDLK_q, KMOD_MODE, "@", "@", '@'},
      {"Alt+letter, with the letter's text", SDLK_a, KMOD_LALT, "a", std::string({'\0', 0x1E}),
       0x1E * 256},
      {"Alt+letter, no text", SDLK_m, KMOD_RALT, nullptr, std::string({'\0', 0x32}), 0x32 * 256},
      {"Alt+Shift+letter", SDLK_q, KMOD_LALT | KMOD_LSHIFT, "Q", std::string({'\0', 0x10}),
       0x10 * 256},
      {"Alt+digit", SDLK_0, KMOD_LALT, "0", std::string({'\0', 0x0B}), 0x0B * 256},
      {"Alt+full stop", SDLK_PERIOD, KMOD_LALT, ".", std::string({'\0', 0x34}), 0x34 * 256},
      {"Alt+letter of another alphabet", 0x0436, KMOD_LALT, "\xD0\xB6",
       std::string({'\0', static_cast<char>(0xFF)}), 0xFF * 256},
      {"Alt+F1 is still F1", SDLK_F1, KMOD_LALT, nullptr, Special(SpecialKey::F1), 59 * 256},
      {"character outside code page 437", 0x20AC, KMOD_NONE, "\xE2\x82\xAC",
       std::string({'\0', static_cast<char>(0xFF)}), 0xFF * 256},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, nullptr, "", 0},
      {"Caps Lock alone", SDLK_CAPSLOCK, KMOD_NONE, nullptr, "", 0},
      {"Ctrl+digit, which types no text", SDLK_2, KMOD_LCTRL, nullptr, "", 0},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, nullptr, "", 0, Command::kToggleFullscreen},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, nullptr, "", 0, Command::kToggleFullscreen},
      {"Alt+F4", SDLK_F4, KMOD_LALT, nullptr, "", 0, Command::kCloseWindow},
      {"Ctrl+F12", SDLK_F12, KMOD_RCTRL, nullptr, "", 0, Command::kScreenshot},
      {"Shift+Ctrl+F12", SDLK_F12, KMOD_LCTRL | KMOD_LSHIFT, nullptr, "", 0, Command::kScreenshot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh assembler and queues per row, so no held key carries over.
    KeyAssembler keys;
    KeyQueues queues;
    const auto scancode = SDL_SCANCODE_G;  // the physical key does not matter to the mapping
    // The fifth argument false marks a first press. Repeats pass true, as in the tests below.
    EXPECT_EQ(keys.KeyDown(c.key, scancode, c.modifiers, false, queues), c.command);
    // Text is sent only when SDL would send it. Keys with no text, such as Enter or Up, must be
    // delivered from KeyDown alone.
    if (c.text) keys.Text(c.text, queues);
    keys.KeyUp(scancode, queues);
    const Taken taken = TakeAll(queues);
    if (c.character.empty()) {
      EXPECT_TRUE(taken.characters.empty());
      EXPECT_TRUE(taken.events.empty());
      // KeysDelivered counts press and release events, so a delivered key adds 2.
      EXPECT_EQ(keys.KeysDelivered(), 0u);
    } else {
      EXPECT_EQ(taken.characters, std::vector<std::string>{c.character});
      EXPECT_EQ(taken.events, (std::vector<int>{c.code, -c.code}));
      EXPECT_EQ(keys.KeysDelivered(), 2u);
    }
  }
}

// Each repeat with its text adds another press, but the key is released once, at its KeyUp.
// Releases follow KeyUp order, so Backspace (8) is let go before 'a'.
TEST(WindowKeys, HeldKeyRepeatsItsPressAndReleasesOnce) {
  KeyAssembler keys;
  KeyQueues queues;
  keys.KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, false, queues);
  keys.Text("a", queues);
  keys.KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, true, queues);
  keys.Text("a", queues);
  keys.KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, false, queues);
  keys.KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, true, queues);
  keys.KeyUp(SDL_SCANCODE_BACKSPACE, queues);
  keys.KeyUp(SDL_SCANCODE_A, queues);
  const Taken taken = TakeAll(queues);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{"a", "a", "\b", "\b"}));
  EXPECT_EQ(taken.events, (std::vector<int>{'a', 'a', 8, 8, -8, -'a'}));
}

// A held key that repeats as another key (Shift or Alt pressed while it repeats) lets the key
// it was go up first: no press is left without its release.
TEST(WindowKeys, HeldKeyRepeatingAsAnotherKeyReleasesTheOneItWas) {
  KeyAssembler keys;
  KeyQueues queues;
  keys.KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, false, queues);
  keys.Text("a", queues);
  // The repeat now types 'A', so 'a' is released before 'A' is pressed.
  keys.KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, true, queues);
  keys.Text("A", queues);
  // Adding Alt makes it Alt+A: 'A' is released and 0x1E × 256 is pressed, with no text needed.
  keys.KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_LALT, true, queues);
  keys.KeyUp(SDL_SCANCODE_A, queues);
  const int altA = 0x1E * 256;
  EXPECT_EQ(TakeAll(queues).events, (std::vector<int>{'a', -'a', 'A', -'A', altA, -altA}));
  // Six deliveries: three presses, each with its own release.
  EXPECT_EQ(keys.KeysDelivered(), 6u);
}

TEST(WindowKeys, ReleaseCarriesTheCodeOfItsOwnPress) {
  KeyAssembler keys;
  KeyQueues queues;
  // Shift+S, Shift let go first, then a second key overlapping the first.
  keys.KeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, false, queues);
  keys.KeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LSHIFT, false, queues);
  keys.Text("S", queues);
  // Shift alone delivers nothing. S stays down and, when released, still carries 'S', not 's'.
  keys.KeyUp(SDL_SCANCODE_LSHIFT, queues);
  keys.KeyDown(SDLK_e, SDL_SCANCODE_E, KMOD_NONE, false, queues);
  keys.Text("e", queues);
  keys.KeyUp(SDL_SCANCODE_S, queues);
  // Releases come in KeyUp order, after both presses.
  keys.KeyUp(SDL_SCANCODE_E, queues);
  const Taken taken = TakeAll(queues);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{"S", "e"}));
  EXPECT_EQ(taken.events, (std::vector<int>{'S', 'e', -'S', -'e'}));
}

TEST(WindowKeys, TextWithoutItsOwnKeyIsPressedAndReleasedAtOnce) {
  KeyAssembler keys;
  KeyQueues queues;
  // A dead key types nothing; the letter after it carries the composed character.
  keys.KeyDown(SDLK_CARET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, false, queues);
  // The dead key types no text, so it delivers neither a press nor a release.
  keys.KeyUp(SDL_SCANCODE_LEFTBRACKET, queues);
  keys.KeyDown(SDLK_e, SDL_SCANCODE_E, KMOD_NONE, false, queues);
  keys.Text("\xC3\xAA", queues);  // e with circumflex, 0x88 in code page 437
  // An input method hands over two characters at once, while E is still down.
  keys.Text("ok", queues);
  keys.KeyUp(SDL_SCANCODE_E, queues);
  const Taken taken = TakeAll(queues);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{"\x88", "o", "k"}));
  EXPECT_EQ(taken.events, (std::vector<int>{0x88, 'o', -'o', 'k', -'k', -0x88}));
}

TEST(WindowKeys, AltLetterDropsOnlyItsOwnText) {
  KeyAssembler keys;
  KeyQueues queues;
  // Alt+X whose text never comes, then a plain key whose text does.
  keys.KeyDown(SDLK_x, SDL_SCANCODE_X, KMOD_LALT, false, queues);
  keys.KeyUp(SDL_SCANCODE_X, queues);
  keys.KeyDown(SDLK_b, SDL_SCANCODE_B, KMOD_NONE, false, queues);
  // The plain key's text still arrives, so the dropping covers Alt+X's own text only.
  keys.Text("b", queues);
  keys.KeyUp(SDL_SCANCODE_B, queues);
  const Taken taken = TakeAll(queues);
  EXPECT_EQ(taken.characters, (std::vector<std::string>{std::string({'\0', 0x2D}), "b"}));
  EXPECT_EQ(taken.events, (std::vector<int>{0x2D * 256, -0x2D * 256, 'b', -'b'}));
}

TEST(WindowKeys, WindowCommandsActOnceAndNeverReachTheGame) {
  KeyAssembler keys;
  KeyQueues queues;
  // Alt pressed alone is a modifier: it returns kNone and reaches neither queue.
  keys.KeyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false, queues);
  EXPECT_EQ(keys.KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, false, queues),
            Command::kToggleFullscreen);
  EXPECT_EQ(keys.KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, queues),
            Command::kNone);  // held: no flicker between modes
  // This F12 press arrives only as a repeat, and a repeat gives no command.
  EXPECT_EQ(keys.KeyDown(SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, true, queues),
            Command::kNone);  // a held Ctrl+F12 saves one screenshot, not one per repeat
  keys.KeyUp(SDL_SCANCODE_F12, queues);
  keys.KeyUp(SDL_SCANCODE_RETURN, queues);
  keys.KeyUp(SDL_SCANCODE_LALT, queues);
  const Taken taken = TakeAll(queues);
  // Commands and the modifiers around them leave both game queues empty, even after every key is
  // released.
  EXPECT_TRUE(taken.characters.empty());
  EXPECT_TRUE(taken.events.empty());
}

}  // namespace
}  // namespace ashwicket::window
