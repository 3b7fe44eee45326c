// The console backend for a text terminal: keys from curses, frames to curses, waits on the
// terminal's input and on the signal pipe, never spinning.
#pragma once

#include <string>
#include <vector>

#include "frontends/common/system_clock.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/key_translation.h"
#include "frontends/terminal/screen_painter.h"
#include "frontends/terminal/signals.h"

namespace ashwicket::terminal {

class TerminalBackend final : public SystemClockBackend {
 public:
  // Needs stdin and stdout to be the terminal. Throws std::runtime_error if curses cannot
  // drive it. A title, if given, is the terminal's title while the game runs.
  // bright: dark grey text drawn as the terminal's normal white (--bright).
  explicit TerminalBackend(const std::string& title = {}, bool bright = false);

  // Both throw EndedFromOutside once a signal asks the process to end.
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer& screen) override;
  void WaitsFor(Wait wait) override {
    readingLine_ = BeginsLine(wait);
    rowsBeforeLine_ = 0;
  }

 private:
  enum class Ready { Timeout, Input, Signal };

  // The first frame that does not fit: ask the terminal once to grow to 80x25 (many do, tmux
  // does not), and give it a moment to. A terminal that fits the frame as it is keeps the size
  // the player chose.
  void AskForRoom(const Cells& frame);

  // Deals with the signals that arrived: Ctrl-Z, being continued, a new size. One that ends
  // the process throws EndedFromOutside if mayThrow, else stays noted for the next wait.
  void HandleSignals(bool mayThrow);
  void Suspend();
  // Moves every key the terminal has into the queues. True if a key was pressed.
  bool ReadKeys(KeyQueues& queues);
  // Waits for the signal pipe and, with watchInput, the terminal's input. A terminal that
  // has hung up counts as SIGHUP.
  Ready Wait(double timeout_s, bool watchInput);

  // Declared in the order they come up: signal handlers before curses (so curses keeps its
  // hands off those signals), curses before drawing. They go down the other way round.
  SignalGuard signals_;
  CursesSession session_;
  ScreenPainter painter_;
  KeyTranslator translator_;
  std::vector<KeyMeaning> read_;  // keys translated and not yet in the queues
  bool askedForRoom_ = false;
  bool readingLine_ = false;  // the game reads a command line
  int rowsBeforeLine_ = 0;    // the rows its first frame needed, before anything was typed
};

}  // namespace ashwicket::terminal
