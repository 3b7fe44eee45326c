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

// A signal asked the process to end.
struct Interrupted {
  int signal = 0;
};

// Something outside the game went away (the window was closed, the reader of standard output
// left): nobody is left to play for. Not a failure: status 0, and the transcript says how.
struct EndedFromOutside {
  const char* how = "";
};

}  // namespace ashwicket
