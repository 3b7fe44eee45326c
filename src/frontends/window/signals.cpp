/*
 * Handles SIGINT, SIGTERM and SIGHUP: until Defer is called the handler ends the process by the
 * signal at once; after that, the first signal is stored in g_arrived for Take, and a second still
 * kills. The state lives in namespace globals shared with the handler, so the constructor resets
 * it and refuses a second guard.
 */
#include "frontends/window/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "frontends/common/signal_death.h"

namespace ashwicket::window {

namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free atomics");

std::atomic<int> g_deferred{0};
std::atomic<int> g_arrived{0};
// Indexed by signal number; the destructor puts these back.
struct sigaction g_previous[NSIG];
bool g_guardActive = false;

void OnTermination(int signal) {
  // exchange returns the earlier value, so a nonzero result means a signal was already waiting.
  if (g_deferred.load() == 0 || g_arrived.exchange(signal) != 0) DieBySignalNow(signal);
}

}  // namespace

SignalGuard::SignalGuard() {
  if (g_guardActive) throw std::logic_error("only one SignalGuard at a time");
  g_guardActive = true;
  g_deferred = 0;
  g_arrived = 0;
  for (const int signal : kTerminationSignals) {
    sigaction(signal, nullptr, &g_previous[signal]);
    // An ignored signal keeps its disposition, and the destructor restores that same one.
    if (g_previous[signal].sa_handler == SIG_IGN) continue;  // nohup, say
    struct sigaction action {};
    action.sa_handler = OnTermination;
    // A full mask keeps other signals out while the handler runs.
    sigfillset(&action.sa_mask);
    // No SA_RESTART: an interrupted wait for events returns, and the backend looks.
    sigaction(signal, &action, nullptr);
  }
}

SignalGuard::~SignalGuard() {
  for (const int signal : kTerminationSignals) sigaction(signal, &g_previous[signal], nullptr);
  g_guardActive = false;
}

void SignalGuard::Defer() {
  g_deferred = 1;
}

int SignalGuard::Take() const {
  return g_arrived.load();
}

}  // namespace ashwicket::window
