// Windows has no signals to die of: the process ends with the status a POSIX shell reports for
// a death by that signal (128 + its number), the same figure a script sees on Linux. Callable
// from a console control handler, which runs on a thread of its own.
#include "frontends/common/system/signal_death_windows.h"

#include <windows.h>

#include <atomic>

#include "frontends/common/system/signal_death.h"

namespace ashwicket {

namespace {

std::atomic<void (*)()> g_restore{nullptr};

}  // namespace

void SetRestoreBeforeDeath(void (*restore)()) {
  g_restore = restore;
}

void DieBySignalNow(int signal) {
  if (void (*restore)() = g_restore.exchange(nullptr)) restore();
  // No tidying at exit: the main thread may be in the middle of the game.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(128 + signal));
  ExitProcess(static_cast<UINT>(128 + signal));  // not reached
}

}  // namespace ashwicket
