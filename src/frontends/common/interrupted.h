// The ways a game ends other than on its own pages, thrown out of a backend's waits and turned
// into an exit status by PlayToExitStatus (play_to_exit.h).
#pragma once

namespace ashwicket {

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
