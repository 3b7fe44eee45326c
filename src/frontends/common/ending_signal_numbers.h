// The signals that end a game from outside, by the numbers Linux gives them. Every platform
// reports its ways of being told to stop under these (Windows' console control events too), so
// that the exit status and the transcript's last line are the same everywhere.
#pragma once

namespace ashwicket {

inline constexpr int kSignalHangup = 1;      // the terminal, or the console window, went away
inline constexpr int kSignalInterrupt = 2;   // Ctrl-C
inline constexpr int kSignalQuit = 3;        // Ctrl-\ on a terminal, Ctrl-Break on a console
inline constexpr int kSignalTerminate = 15;  // asked to end (the system shutting down, kill)

}  // namespace ashwicket
