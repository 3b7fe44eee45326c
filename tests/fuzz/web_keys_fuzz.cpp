// The browser page's keyboard: DOM key names, characters and modifiers through the page's
// key handlers (PageKeyboard) to the game's presses and releases.
//
// Each call takes a few of the input's bytes: its kind, then a key name (from the DOM's names
// or made up), a code point, modifiers and a physical key. Every press is a valid key, every
// release is of a key pressed before, Deliver counts what it delivered, and once the page lets
// go of every key (as on losing the keyboard) no key is left down.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/key_queues.h"
#include "frontends/web/page_keyboard.h"
#include "fuzz_checks.h"

namespace {

constexpr std::string_view kNames[] = {
    "",          "Enter",        "Backspace", "Escape", "Tab",         "ArrowUp",     "ArrowDown",
    "ArrowLeft", "ArrowRight",   "Home",      "End",    "PageUp",      "PageDown",    "Insert",
    "Delete",    "F1",           "F5",        "F10",    "F11",         "F12",         "F13",
    "F24",       "Shift",        "Control",   "Alt",    "AltGraph",    "Meta",        "CapsLock",
    "Dead",      "Unidentified", "Process",   "Clear",  "ContextMenu", "PrintScreen", "F",
    "F0",        "F99",          "Fn",
};
constexpr std::string_view kPhysicalKeys[] = {
    "KeyA",     "KeyQ",    "Digit1", "Enter",   "NumpadEnter", "Space", "ShiftLeft",
    "AltRight", "ArrowUp", "F5",     "Numpad5", "Backquote",   "",      "IntlBackslash",
};

template <std::size_t N>
std::string Pick(const std::string_view (&table)[N], ashwicket::fuzz::Bytes& bytes) {
  const std::uint8_t pick = bytes.Next();
  if (pick < N) return std::string(table[pick]);
  std::string made;  // a name no browser sends, or one this table lacks
  for (std::size_t length = pick % 6; length > 0; --length) {
    made.push_back(static_cast<char>(bytes.Next()));
  }
  return made;
}

char32_t CodePoint(ashwicket::fuzz::Bytes& bytes) {
  const char32_t low = bytes.Next();
  switch (bytes.Next() % 4) {
    case 0:
      return low;  // ASCII and Latin-1
    case 1:
      return 0x2500 + low;  // box drawing, blocks, shapes: code page 437's graphics
    case 2:
      return 0x300 + low;  // Greek, and marks of no code page
    default:
      return low | bytes.Next() << 8 | (bytes.Next() % 0x12) << 16;  // anywhere, surrogates too
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ashwicket::fuzz::Bytes bytes(data, size);
  ashwicket::KeyQueues queues;
  auto watcher = std::make_unique<ashwicket::fuzz::QueueWatcher>();
  ashwicket::web::PageKeyboard keyboard;
  const auto deliver = [&] {
    const std::size_t delivered = keyboard.Deliver(queues);
    const int received = watcher->Drain(queues);
    FUZZ_CHECK(delivered == static_cast<std::size_t>(received), "%zu delivered, %d received",
               delivered, received);
  };
  while (!bytes.Empty()) {
    switch (bytes.Next() % 7) {
      case 0:
      case 1: {
        const std::string name = Pick(kNames, bytes);
        const char32_t codePoint = name.empty() ? CodePoint(bytes) : 0;
        const unsigned modifiers = bytes.Next() % 16;
        keyboard.KeyDown(name, codePoint, modifiers, Pick(kPhysicalKeys, bytes));
        break;
      }
      case 2:
        keyboard.KeyUp(Pick(kPhysicalKeys, bytes));
        break;
      case 3:
        keyboard.Text(CodePoint(bytes));
        break;
      case 4:
        keyboard.NamedKeyTap(Pick(kNames, bytes));
        break;
      case 5:
        keyboard.ReleaseAll();
        break;
      default:
        // A new game: nothing typed ahead, and new queues for it.
        deliver();
        keyboard.Clear();
        watcher = std::make_unique<ashwicket::fuzz::QueueWatcher>();
        break;
    }
    deliver();
  }
  keyboard.ReleaseAll();
  deliver();
  watcher->CheckAllUp();
  return 0;
}
