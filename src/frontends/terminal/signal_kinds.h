// Which signals the terminal front-end takes over, and how. Every signal whose default action
// ends the process would otherwise leave the terminal in full-screen mode, with no echo and no
// cursor; each is caught, the terminal given back, and the process then ends by that same
// signal. Header-only, so that the tests can hold the table against what the system does.
#pragma once

#include <signal.h>

namespace ashwicket::terminal {

enum class SignalKind {
  Untouched,  // its default action leaves the process running (or it cannot be caught)
  Ending,     // sent from outside: noted, and the game ends at its next wait
  Crash,      // raised by the program's own fault: the handler restores the terminal itself
  Notice,     // Ctrl-Z, continue, resize: dealt with by the game's waits
};

inline SignalKind KindOf(int signal) {
  switch (signal) {
    case SIGHUP:
    case SIGINT:
    case SIGQUIT:
    case SIGTERM:
    case SIGUSR1:
    case SIGUSR2:
    case SIGALRM:
    case SIGPIPE:
    case SIGVTALRM:
    case SIGPROF:
    case SIGXCPU:
    case SIGXFSZ:
    case SIGIO:
    case SIGPWR:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
      return SignalKind::Ending;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGTRAP:
    case SIGSYS:
      return SignalKind::Crash;
    case SIGTSTP:
    case SIGCONT:
    case SIGWINCH:
      return SignalKind::Notice;
    default:
      // The real-time signals end the process too, except those the C library keeps for itself
      // below SIGRTMIN.
      return signal >= SIGRTMIN && signal <= SIGRTMAX ? SignalKind::Ending : SignalKind::Untouched;
  }
}

// Signals are numbered from 1 up to this one.
inline int LastSignal() {
  return SIGRTMAX;
}

}  // namespace ashwicket::terminal
