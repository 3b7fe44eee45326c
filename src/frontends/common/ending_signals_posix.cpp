/*
 * Installs EndingSignals' POSIX handlers. The constructor builds each ending signal's transcript
 * line ahead of time, so the handler only copies bytes and dies. It skips signals the process
 * inherited as ignored. After Defer, the first signal is only stored for Take, and a later one
 * ends the process. The destructor puts back the saved actions.
 */
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

#include "frontends/common/ending_signal_list_posix.h"
#include "frontends/common/ending_signals.h"
#include "frontends/common/signal_death.h"

namespace ashwicket {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free atomics");

// Shared with the handler: plain data and lock-free atomics only.
std::atomic<int> g_deferred{0};
std::atomic<int> g_arrived{0};
const TranscriptFile* g_transcript = nullptr;
struct LastLine {
  char text[128];
  std::size_t length;
};
// Indexed by signal number and filled in advance, since a handler cannot build strings.
LastLine g_lastLines[NSIG];
struct sigaction g_previous[NSIG];
bool g_guardActive = false;

void OnEndingSignal(int signal) {
  // exchange returns the old value, which is 0 only for the first signal after Defer, and that one
  // is only noted. A second signal, or any signal before Defer, ends the process.
  if (g_deferred.load() != 0 && g_arrived.exchange(signal) == 0) return;
  if (g_transcript != nullptr) {
    g_transcript->WriteLastLineNow(g_lastLines[signal].text, g_lastLines[signal].length);
  }
  DieBySignalNow(signal);
}

}  // namespace

EndingSignals::EndingSignals(const TranscriptFile* transcript) {
  if (g_guardActive) throw std::logic_error("only one EndingSignals at a time");
  g_guardActive = true;
  g_deferred = 0;
  g_arrived = 0;
  g_transcript = transcript;
  for (int signal = 1; signal <= LastSignal(); ++signal) {
    if (!EndsTheGameFromOutside(signal)) continue;
    const std::string line = TranscriptFile::SignalEndingLine(signal);
    LastLine& last = g_lastLines[signal];
    // A line longer than the buffer is cut short.
    last.length = std::min(line.size(), sizeof last.text);
    std::memcpy(last.text, line.data(), last.length);

    sigaction(signal, nullptr, &g_previous[signal]);
    if (g_previous[signal].sa_handler == SIG_IGN) continue;  // nohup, say
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    // Every signal is blocked while the handler runs, so a second ending signal waits until the
    // first one's write is done.
    sigfillset(&action.sa_mask);
    // No SA_RESTART: an interrupted wait for events returns, and the backend looks.
    sigaction(signal, &action, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  for (int signal = LastSignal(); signal >= 1; --signal) {
    if (EndsTheGameFromOutside(signal)) sigaction(signal, &g_previous[signal], nullptr);
  }
  g_transcript = nullptr;
  g_guardActive = false;
}

void EndingSignals::Defer() {
  g_deferred = 1;
}

int EndingSignals::Take() const {
  return g_arrived.load();
}

}  // namespace ashwicket
