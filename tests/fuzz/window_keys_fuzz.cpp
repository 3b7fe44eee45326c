// The window's key assembly: SDL's key-down, text and key-up events, in any order, with any
// key, scan code, modifiers and text, to the game's presses and releases.
//
// Each event takes a few of the input's bytes: its kind, then its key or text. Every press is
// a valid key, every release is of a key pressed before, the count the assembler keeps is the
// count the queues received, a window command (fullscreen, close, screenshot) presses nothing,
// and once every key that went down has gone up, no key is left down.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "console/key_queues.h"
#include "frontends/window/key_assembler.h"
#include "fuzz_checks.h"

namespace {

using ashwicket::window::KeyAssembler;

// Keys worth trying more often than a random number would: those the assembler treats apart.
constexpr SDL_Keycode kKeys[] = {
    SDLK_a,        SDLK_z,           SDLK_1,         SDLK_SPACE,       SDLK_RETURN,   SDLK_RETURN2,
    SDLK_KP_ENTER, SDLK_BACKSPACE,   SDLK_ESCAPE,    SDLK_TAB,         SDLK_F1,       SDLK_F4,
    SDLK_F12,      SDLK_F13,         SDLK_UP,        SDLK_HOME,        SDLK_DELETE,   SDLK_KP_0,
    SDLK_KP_5,     SDLK_KP_7,        SDLK_KP_PERIOD, SDLK_KP_PLUS,     SDLK_KP_COMMA, SDLK_LSHIFT,
    SDLK_RALT,     SDLK_LCTRL,       SDLK_CAPSLOCK,  SDLK_PRINTSCREEN, 0xE9,          0x20AC,
    SDLK_MENU,     SDLK_APPLICATION, SDLK_AUDIOPLAY, SDLK_UNKNOWN,
};

SDL_Keycode KeyFrom(ashwicket::fuzz::Bytes& bytes) {
  const std::uint8_t pick = bytes.Next();
  constexpr std::size_t kCount = sizeof kKeys / sizeof kKeys[0];
  if (pick < kCount) return kKeys[pick];
  if (pick < 0xC0) return pick;                                        // a character's keycode
  return static_cast<SDL_Keycode>(bytes.Next() | SDLK_SCANCODE_MASK);  // a key without one
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ashwicket::fuzz::Bytes bytes(data, size);
  ashwicket::KeyQueues queues;
  ashwicket::fuzz::QueueWatcher watcher;
  KeyAssembler assembler;
  std::set<SDL_Scancode> wentDown;
  std::uint64_t received = 0;
  while (!bytes.Empty()) {
    const std::uint8_t kind = bytes.Next();
    switch (kind % 4) {
      case 0:
      case 1: {  // a key going down, or its auto-repeat
        const SDL_Keycode key = KeyFrom(bytes);
        const auto scancode = static_cast<SDL_Scancode>(bytes.Next() % SDL_NUM_SCANCODES);
        const auto modifiers = static_cast<Uint16>(bytes.Next() | bytes.Next() << 8);
        const KeyAssembler::Command command =
            assembler.KeyDown(key, scancode, modifiers, kind % 4 == 1, queues);
        wentDown.insert(scancode);
        const int events = watcher.Drain(queues);
        received += static_cast<std::uint64_t>(events);
        FUZZ_CHECK(command == KeyAssembler::Command::kNone || events == 0,
                   "a window command pressed a key");
        break;
      }
      case 2: {  // text, at most what one SDL text event holds
        std::string text;
        const std::size_t length = bytes.Next() % 8;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(bytes.Next()));
        assembler.Text(text, queues);
        received += static_cast<std::uint64_t>(watcher.Drain(queues));
        break;
      }
      default: {
        const auto scancode = static_cast<SDL_Scancode>(bytes.Next() % SDL_NUM_SCANCODES);
        assembler.KeyUp(scancode, queues);
        received += static_cast<std::uint64_t>(watcher.Drain(queues));
        break;
      }
    }
    FUZZ_CHECK(assembler.KeysDelivered() == received, "%llu keys counted, %llu received",
               static_cast<unsigned long long>(assembler.KeysDelivered()),
               static_cast<unsigned long long>(received));
  }
  for (SDL_Scancode scancode : wentDown) assembler.KeyUp(scancode, queues);
  watcher.Drain(queues);
  watcher.CheckAllUp();
  return 0;
}
