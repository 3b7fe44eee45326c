// The signals the terminal front-end takes over, so that it gives the terminal back first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "frontends/terminal/signal_kinds.h"

namespace ashwicket::terminal {
namespace {

// What the system does with a signal left to its default action: true if the process ends.
bool EndsTheProcessByDefault(int signal) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    raise(signal);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status);
}

// Every signal that would end the game by default, and only those, is taken over, so that the
// terminal is given back first (SIGKILL and SIGSTOP cannot be).
TEST(TerminalSignals, EverySignalThatEndsTheProcessIsTakenOver) {
  for (int signal = 1; signal <= LastSignal(); ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    const SignalKind kind = KindOf(signal);
    const bool ends = kind == SignalKind::Ending || kind == SignalKind::Crash;
    EXPECT_EQ(ends, EndsTheProcessByDefault(signal))
        << "signal " << signal << " " << strsignal(signal);
  }
}

}  // namespace
}  // namespace ashwicket::terminal
