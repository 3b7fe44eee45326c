// EndingSignals on Windows, through the console's control handler.
#include "frontends/common/ending_signals_windows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

#include "frontends/common/ending_signal_list.h"
#include "frontends/common/ending_signals.h"
#include "frontends/common/signal_death.h"

namespace ashwicket {

namespace {

// Windows' names for the control events the list speaks of.
ControlEvent OfWindows(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: return ControlEvent::CtrlC;
    case CTRL_BREAK_EVENT: return ControlEvent::CtrlBreak;
    case CTRL_CLOSE_EVENT: return ControlEvent::Close;
    case CTRL_LOGOFF_EVENT: return ControlEvent::LogOff;
    case CTRL_SHUTDOWN_EVENT: return ControlEvent::ShutDown;
    default: return ControlEvent::None;
  }
}

// The ending lines made ahead, by signal number (those that come here are all below this).
constexpr int kSignalSlots = 16;
struct LastLine {
  char text[128];
  std::size_t length;
};

std::atomic<int> g_deferred{0};
std::atomic<int> g_arrived{0};
const TranscriptFile* g_transcript = nullptr;
static_assert(std::ranges::all_of(kEndingSignals, [](const EndingSignal& entry) {
  return entry.onWindows[0] == ControlEvent::None || entry.number < kSignalSlots;
}));
LastLine g_lastLines[kSignalSlots];
HANDLE g_wake = nullptr;
bool g_guardActive = false;

// DieBySignalNow gives back what the game holds first.
[[noreturn]] void EndNow(int signal) {
  if (g_transcript != nullptr) {
    g_transcript->WriteLastLineNow(g_lastLines[signal].text, g_lastLines[signal].length);
  }
  DieBySignalNow(signal);
}

}  // namespace

int SignalOfControlEvent(DWORD event) {
  return SignalOfControlEvent(OfWindows(event));
}

bool ControlEventEndsSession(DWORD event) {
  const ControlEvent ours = OfWindows(event);
  return ours == ControlEvent::Close || ours == ControlEvent::LogOff ||
         ours == ControlEvent::ShutDown;
}

HANDLE EndingSignalsWakeEvent() {
  return g_wake;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  const int signal = SignalOfControlEvent(event);
  if (signal == 0) return FALSE;
  if (g_deferred.load() != 0 && g_arrived.exchange(signal) == 0) {
    SetEvent(g_wake);
    if (!ControlEventEndsSession(event)) return TRUE;
    // Windows ends the process once this returns: the game gives the console back and writes
    // its last line meanwhile, and ends the process itself.
    Sleep(static_cast<DWORD>(kSessionEndGrace.count()));
  }
  EndNow(signal);
}

EndingSignals::EndingSignals(const TranscriptFile* transcript) {
  if (g_guardActive) throw std::logic_error("only one EndingSignals at a time");
  g_wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (g_wake == nullptr) {
    throw std::runtime_error("cannot create an event for the console's control events");
  }
  g_guardActive = true;
  g_deferred = 0;
  g_arrived = 0;
  g_transcript = transcript;
  for (const EndingSignal& entry : kEndingSignals) {
    if (entry.onWindows[0] == ControlEvent::None) continue;  // never comes here
    const std::string line = TranscriptFile::SignalEndingLine(entry.number);
    LastLine& last = g_lastLines[entry.number];
    last.length = std::min(line.size(), sizeof last.text);
    std::memcpy(last.text, line.data(), last.length);
  }
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

EndingSignals::~EndingSignals() {
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  g_transcript = nullptr;
  CloseHandle(g_wake);
  g_wake = nullptr;
  g_guardActive = false;
}

void EndingSignals::Defer() {
  g_deferred = 1;
}

int EndingSignals::Take() const {
  return g_arrived.load();
}

}  // namespace ashwicket
