// The terminal in full-screen mode for as long as this object lives: curses started on
// stdin/stdout with keys read one at a time, no echo, no flow control, no cursor and colours
// unless NO_COLOR is set; the terminal's mode, cursor, colours, screen and (where the game
// changed it) size given back by the destructor. A crash
// handler can do the same from the strings this registers.
#pragma once

#include <curses.h>
#include <termios.h>

#include <string>

#include "frontends/terminal/terminal_colours.h"

namespace ashwicket::terminal {

// Escape on its own is the Escape key once nothing has followed it for this long. Long enough
// for the rest of a key's sequence to arrive over a slow or jittery link (ssh across the
// world): Escape has no command in the game, so waiting for it costs nothing.
inline constexpr int kEscapeDelay_ms = 150;

class CursesSession {
 public:
  // With a title, the terminal's title shows it while the game runs, where the terminal has one.
  // Throws std::runtime_error when curses cannot drive this terminal; the terminal is then
  // left as it was.
  explicit CursesSession(const std::string& title = {});
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  ColourDepth Depth() const { return depth_; }
  int Rows() const;
  int Columns() const;

  // Takes on the terminal's current size. True if it changed.
  bool SyncSize();
  // Asks the terminal to resize its window (xterm's window-size request; many terminals
  // honour it, the others ignore it).
  void RequestSize(int rows, int columns);
  // The game has resized the terminal from this size to its current one: ask for this size
  // back at the end, if the terminal still has the game's size then.
  void GiveSizeBackAtEnd(int rows, int columns);

  // Gives the terminal back to the shell for a while (Ctrl-Z); Resume takes it again.
  void Leave();
  // After Leave, or after being stopped and continued behind our back: full-screen mode,
  // keypad and hidden cursor again. The caller repaints.
  void Resume();

 private:
  // What a crash handler writes to give the terminal back as it was.
  std::string EmergencyRestore() const;
  // The game's title in the terminal's title bar, the terminal's own saved to come back.
  void ShowTitle();

  SCREEN* screen_ = nullptr;
  termios shellMode_{};
  ColourDepth depth_ = ColourDepth::Monochrome;
  bool colours_ = false;  // the terminal has colours and NO_COLOR does not refuse them
  int originalRows_ = 0;  // 0: the game did not change the size
  int originalColumns_ = 0;
  int gameRows_ = 0;
  int gameColumns_ = 0;
  std::string clearOnLeaving_;  // clears the screen where no alternate screen hides the game's
  std::string titleControl_;    // sets the game's title; empty: the terminal's title is left be
  bool titleShown_ = false;     // the terminal shows it, its own title saved on its title stack
};

}  // namespace ashwicket::terminal
