// Death by a signal on a POSIX system: the signal itself, by its default action.
#include <signal.h>
#include <unistd.h>

#include "frontends/common/system/signal_death.h"

namespace ashwicket {

// sigaction, sigprocmask, raise and _exit only.
void DieBySignalNow(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t just{};
  sigemptyset(&just);
  sigaddset(&just, signal);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace ashwicket
