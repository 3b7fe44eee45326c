// What curses is told about keys on top of the terminal's description, and what it reports
// for a modified key of the description's extended names. Needs a curses screen.
#pragma once

namespace ashwicket::terminal {

// How the game reads keys from curses: with keypad mode on, curses told of the usual key
// sequences the terminal's description does not list (UnlistedKeySequences), so that it reads
// them whole as it reads the listed ones, and with mouse reports left to the key translator.
void SetUpKeyReading();

// curses reports a modified cursor or editing key of the terminal's extended description under
// a code of its own above KEY_MAX; the game knows it as the plain key.
int WithoutModifiers(int code);

}  // namespace ashwicket::terminal
