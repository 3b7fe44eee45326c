// The signals the terminal front-end takes over, so that it gives the terminal back first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "frontends/common/ending_signal_list_posix.h"
#include "frontends/terminal/signals.h"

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

// The handlers' wake-up pipe: a handler never blocks on it, the backend's wait wakes on it, and
// a program the game starts does not inherit it.
TEST(TerminalSignals, ASignalWakesThePipeWhichNeitherBlocksNorOutlivesAnExec) {
  SignalGuard guard;
  const int fd = guard.WakeFd();
  EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
  EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);

  pollfd nothingYet{fd, POLLIN, 0};
  EXPECT_EQ(0, poll(&nothingYet, 1, 0));
  raise(SIGWINCH);
  pollfd woken{fd, POLLIN, 0};
  ASSERT_EQ(1, poll(&woken, 1, 5000));
  EXPECT_TRUE(guard.Take().resized);
}

}  // namespace
}  // namespace ashwicket::terminal
