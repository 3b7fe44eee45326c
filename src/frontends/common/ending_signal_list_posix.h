// The POSIX side of the ending signals: the list's, and Linux's real-time signals, which are
// numbered only at run time.
#pragma once

namespace ashwicket {

// True for a signal sent to end the game (ending_signal_list.h).
bool EndsTheGameFromOutside(int signal);

// Signals are numbered from 1 up to this one.
int LastSignal();

}  // namespace ashwicket
