// The process signals the terminal front-end cares about.
//
// The handlers do as little as a handler may: they note the signal and write a byte to a
// pipe, so that the backend's waits wake up and deal with it on the one thread there is.
// Every signal that ends a game from outside (frontends/common/ending_signal_list.h: interrupt,
// terminate, hang-up, quit, the user and timer signals, ...) makes the backend throw
// EndedFromOutside (console/ways_out.h); PlayToExitStatus catches it once the terminal is
// restored and ends the process by it. Crash signals cannot wait for that: their handler puts
// the terminal back itself, with async-signal-safe calls only, and lets the signal take its
// course. Every signal whose default action ends the process would otherwise leave the terminal
// in full-screen mode, with no echo and no cursor.
#pragma once

#include <termios.h>

#include <string>

#include "console/ways_out.h"

namespace ashwicket::terminal {

enum class SignalKind {
  Untouched,  // its default action leaves the process running (or it cannot be caught)
  Ending,     // sent from outside: noted, and the game ends at its next wait
  Crash,      // raised by the program's own fault: the handler restores the terminal itself
  Notice,     // Ctrl-Z, continue, resize: dealt with by the game's waits
};

// How the terminal front-end takes `signal` over.
SignalKind KindOf(int signal);

// What arrived since the last look.
struct ArrivedSignals {
  int termination = 0;   // a signal sent to end the process; 0 if none
  bool stop = false;     // SIGTSTP: Ctrl-Z
  bool resumed = false;  // SIGCONT
  bool resized = false;  // SIGWINCH
};

// Installs the handlers for its lifetime (a signal the process ignores stays ignored) and
// restores the previous ones after. One at a time.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Readable while a signal waits to be taken.
  int WakeFd() const;
  ArrivedSignals Take();

  // Stops the process the way Ctrl-Z would have without us, and returns once it continues.
  void StopProcess();
};

// What a crash handler writes and sets to give the terminal back: the terminal's mode from
// before we started and the control strings that undo the full-screen mode.
void SetEmergencyRestore(const termios& shellMode, const std::string& controlStrings);
void ClearEmergencyRestore();

// False while we are a background job of the terminal (killed while suspended, say): its mode
// is then the shell's business, and touching it would stop us (SIGTTOU). A terminal that is
// not our controlling terminal at all (started under setsid) is ours. Async-signal-safe.
bool TerminalModeIsOurs();

}  // namespace ashwicket::terminal
