// Every way out of a game, thrown and unwound to the front-end's main, which turns it into the
// exit status once the front-end has cleaned up in its destructor (PlayToExitStatus,
// frontends/common/play_to_exit.h). A backend throws them out of its waits; the game throws
// GameEnded from its own end.
#pragma once

namespace ashwicket {

// The game ended on its own pages (or its time ran out), with this status.
struct GameEnded {
  int status = 0;
};

// The front-end's input has ended for good (standard input closed): no key or line will come.
// The game then ends as the quit words end it.
struct InputEnded {};

// The game was ended from outside: a signal asked the process to end, or what the game plays for
// went away (the window was closed, the reader of standard output left). The one way out for
// all of them; PlayToExitStatus gives it the transcript's last line and ends the process by the
// signal, if there was one (else with status 0: not a failure).
struct EndedFromOutside {
  int signal = 0;        // the signal, or 0
  const char* how = "";  // without a signal: what went away, "the window was closed"
};

}  // namespace ashwicket
