// From the Windows console's key events to the keys of a PC keyboard: a character of code
// page 437, or character 0 and a scan code, by one table of virtual keys and the rules the
// terminal edition keeps (key_translation.h there): every press is a key, Alt with a key is the
// key without a character, a key with Shift or Ctrl that types nothing is the key itself,
// Ctrl-L repaints. Free of Windows' headers, so that it is tested on any system.
#pragma once

#include <cstdint>
#include <vector>

#include "console/keys.h"

namespace ashwicket::win_console {

// A key event as ReadConsoleInputW reports it (KEY_EVENT_RECORD), in plain types.
struct ConsoleKeyEvent {
  bool down = false;
  std::uint16_t repeat = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;         // UTF-16; 0 for a key that types nothing
  std::uint32_t controlKeys = 0;  // dwControlKeyState
};

// dwControlKeyState's bits (wincon.h; checked against it where Windows is built).
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;

struct ConsoleKey {
  enum class Kind { Key, Repaint };
  Kind kind = Kind::Key;
  KeyPress press{};
  friend constexpr bool operator==(const ConsoleKey&, const ConsoleKey&) = default;
};

class ConsoleKeyTranslator {
 public:
  // Appends what one event means: nothing for a release, a modifier or a lock key on its own;
  // else the key, once for each repeat the console folded into the event.
  void Translate(const ConsoleKeyEvent& event, std::vector<ConsoleKey>& keys);

 private:
  char16_t highSurrogate_ = 0;  // the first half of a character beyond 16 bits
};

}  // namespace ashwicket::win_console
