// The Windows side of EndingSignals: the console's control events (Ctrl-C, Ctrl-Break, the
// close button, log-off, shut-down) stand for the signals that end a game on Linux. Windows
// calls the handler on a thread of its own; for the events that end the session it ends the
// process as soon as the handler returns, or after a few seconds whatever it does.
#pragma once

#include <windows.h>

#include <chrono>

namespace ashwicket {

// The signal a control event stands for (ending_signal_list.h); 0 for one that is not ours.
int SignalOfControlEvent(DWORD event);

// Close, log-off and shut-down: the handler holds Windows off while the game ends itself.
bool ControlEventEndsSession(DWORD event);

// How long the handler holds Windows off for, within the five seconds Windows gives a console
// program; after it the handler writes the transcript's last line itself and ends the process.
inline constexpr std::chrono::milliseconds kSessionEndGrace{3500};

// Signalled when a control event has been noted for Take (after Defer): a backend waits on it
// beside its input. Valid while an EndingSignals lives.
HANDLE EndingSignalsWakeEvent();

// The handler, as Windows calls it: installed by EndingSignals, called directly by the tests
// (a real Ctrl-C cannot be sent to a console program under test).
BOOL WINAPI OnConsoleControl(DWORD event);

}  // namespace ashwicket
