// How every front-end's main ends: the game is played until something ends it, and that one
// thing decides the exit status, the transcript's last line and what standard error says.
#pragma once

#include <functional>
#include <optional>

#include "frontends/common/options.h"
#include "frontends/common/transcript_file.h"

namespace ashwicket {

// Runs `play`, which plays the game (its text also to the transcript it is given, if any) and
// ends by throwing: GameEnded (its status), EndedFromOutside (0, or the process ends by its
// signal), or an error (1, one line on standard error in `program`'s name). The transcript, if
// any, gets a line saying how a game that did not end on its own pages ended, and is closed: a
// transcript that could not be written whole makes the status 1. `play` has unwound, giving
// back whatever it held, before any of this.
//
// Every front-end's game ended from outside passes here, whatever ended it: a signal (all of
// ending_signal_list.h, Windows' control events among them), the window closed, standard output
// gone. The only ways round it end the process at once from a signal handler: a second signal
// while the first is still waiting to be taken, or one that comes before the game has started
// waiting (ending_signals.h).
int PlayToExitStatus(Program program, std::optional<TranscriptFile>& transcript,
                     const std::function<void(TranscriptFile*)>& play);

// For a failure deep in a library that cannot be unwound back to PlayToExitStatus (Xlib's lost
// connection, whose handler must not return): while a game is played, ends the process at once
// with status 1 the way PlayToExitStatus would have, `how` on the transcript's last line and on
// standard error.
[[noreturn]] void EndPlayNow(const std::string& how);

}  // namespace ashwicket
