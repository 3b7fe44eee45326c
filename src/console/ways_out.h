// The ways out of a backend's waits, thrown and unwound to the front-end's main, which turns
// them into the exit status once the front-end has cleaned up in its destructor
// (PlayToExitStatus, frontends/common/play_to_exit.h).
#pragma once

namespace ashwicket {

// The backend's input has ended for good (standard input closed): no key or line will come.
// What the program makes of that is its own business.
struct InputEnded {};

// Ended from outside: a signal asked the process to end, or what the program runs for went
// away (the window was closed, the reader of standard output left). The one way out for all
// of them; PlayToExitStatus gives it the transcript's last line and ends the process by the
// signal, if there was one (else with status 0: not a failure).
struct EndedFromOutside {
  int signal = 0;        // the signal, or 0
  const char* how = "";  // without a signal: what went away, "the window was closed"
};

}  // namespace ashwicket
