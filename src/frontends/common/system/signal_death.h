// Ending the process by a signal, so that whoever started it sees how it ended.
#pragma once

namespace ashwicket {

// Ends the process by `signal` with its default action (after the caller has given back
// whatever it holds); exits 128 + signal for a signal whose default action does not end the
// process. Async-signal-safe: handlers may call it.
[[noreturn]] void DieBySignalNow(int signal);

}  // namespace ashwicket
