#include "frontends/terminal/curses_key_reading.h"

#include <curses.h>

#include "frontends/terminal/key_translation.h"

namespace ashwicket::terminal {

void SetUpKeyReading() {
  keypad(stdscr, TRUE);
  // A mouse report is read whole by the key translator and dropped. curses would take only its
  // first bytes as KEY_MOUSE and leave the rest to be typed, so it does not look for them.
  keyok(KEY_MOUSE, FALSE);
  for (const KeySequence& key : UnlistedKeySequences()) {
    // 0: no key has this sequence yet, nor begins with it. A terminal's own meaning stays.
    if (key_defined(key.sequence.c_str()) == 0) define_key(key.sequence.c_str(), key.cursesCode);
  }
}

int WithoutModifiers(int code) {
  if (code <= KEY_MAX) return code;
  const char* name = keyname(code);
  const int plain = name != nullptr ? PlainKeyOfExtendedName(name) : 0;
  return plain != 0 ? plain : code;
}

}  // namespace ashwicket::terminal
