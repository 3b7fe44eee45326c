#include <signal.h>

#include "frontends/common/ending_signal_list.h"
#include "frontends/common/ending_signal_list_posix.h"

namespace ashwicket {

static_assert(kSignalHangup == SIGHUP && kSignalInterrupt == SIGINT && kSignalQuit == SIGQUIT &&
              kSignalTerminate == SIGTERM);

bool EndsTheGameFromOutside(int signal) {
  if (FindEndingSignal(signal)) return true;
  // The real-time signals, except those the C library keeps for itself below SIGRTMIN.
  return signal >= SIGRTMIN && signal <= SIGRTMAX;
}

int LastSignal() {
  return SIGRTMAX;
}

}  // namespace ashwicket
