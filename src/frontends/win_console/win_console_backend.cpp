#include "frontends/win_console/win_console_backend.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "frontends/common/program/ending_signals_windows.h"
#include "frontends/common/program/game_title.h"
#include "frontends/common/system/ending_signal_list.h"

namespace ashwicket::win_console {

static_assert(kRightAltPressed == RIGHT_ALT_PRESSED && kLeftAltPressed == LEFT_ALT_PRESSED &&
              kRightCtrlPressed == RIGHT_CTRL_PRESSED && kLeftCtrlPressed == LEFT_CTRL_PRESSED &&
              kShiftPressed == SHIFT_PRESSED);

namespace {

DWORD Milliseconds(double seconds) {
  const double ms = std::ceil(std::max(seconds, 0.0) * 1000.0);
  return ms >= static_cast<double>(INFINITE - 1) ? INFINITE - 1 : static_cast<DWORD>(ms);
}

ConsoleKeyEvent EventOf(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != FALSE, record.wRepeatCount, record.wVirtualKeyCode,
          static_cast<char16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
}

}  // namespace

// A console shared with a shell keeps its title, as a terminal does, unless the time limit is
// unusual; one of the game's own shows the game's name.
WinConsoleBackend::WinConsoleBackend(const Options& options, const TranscriptFile* transcript)
    : signals_(transcript),
      session_(GameTitle(options.limitMinutes), options.limitMinutes != kDefaultLimitMinutes),
      bright_(options.bright) {
  signals_.Defer();
}

void WinConsoleBackend::TakeSignal() {
  if (const int signal = signals_.Take()) throw EndedFromOutside{.signal = signal};
}

void WinConsoleBackend::Sleep(double duration_s) {
  const double until = MonotonicSeconds() + duration_s;
  bool watched = false;  // a wait watched the input and saw none come
  for (;;) {
    TakeSignal();
    const double left = until - MonotonicSeconds();
    if (left <= 0.0) break;
    // Keys that come meanwhile stay in the console, noted, for the next poll to read.
    const Ready ready = Wait(left, !inputReady_);
    if (ready == Ready::Input) inputReady_ = true;
    watched = !inputReady_ && ready == Ready::Timeout;
  }
  quietUntil_s_ = watched ? MonotonicSeconds() + kQuietAfterWait_s : 0.0;
}

void WinConsoleBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  TakeSignal();
  // Each call to the console is a round trip to its host (under Wine, through its server too),
  // and the prompt polls three times a pass. Right after a sleep that watched the input and saw
  // none, a poll has nothing to find: a key that comes later wakes the next sleep, and the
  // poll after it reads the key.
  if (timeout_s <= 0.0 && !inputReady_ && MonotonicSeconds() < quietUntil_s_) return;
  quietUntil_s_ = 0.0;
  const double until = MonotonicSeconds() + timeout_s;
  for (;;) {
    // The console is asked for its keys only when its input is ready; with no time left the
    // wait is a poll.
    const Ready ready = Wait(until - MonotonicSeconds(), true);
    if (ready == Ready::Timeout) {
      inputReady_ = false;
      return;
    }
    if (ready == Ready::Input) {
      inputReady_ = false;
      if (ReadKeys(queues)) return;
    }
    TakeSignal();
  }
}

void WinConsoleBackend::Show(const ScreenBuffer& screen) {
  frame_ = screen.AllCells();
  // Asking the console its size is a round trip to the console host (to Wine's server too),
  // and the game shows a frame many times a second. A resize mostly comes as an input event
  // (ReadKeys); for the consoles that send none, a few checks a second are soon enough.
  constexpr double kSizeCheckInterval_s = 0.25;
  const double now_s = MonotonicSeconds();
  bool resized = false;
  if (now_s - sizeAskedAt_s_ >= kSizeCheckInterval_s) {
    sizeAskedAt_s_ = now_s;
    resized = session_.SyncSize();
  }
  Paint(resized);
}

bool WinConsoleBackend::ReadKeys(KeyQueues& queues) {
  bool pressed = false;
  for (;;) {
    DWORD waiting = 0;
    // The console has gone (its window closed before the close event came through, say).
    if (!GetNumberOfConsoleInputEvents(session_.Input(), &waiting)) {
      throw EndedFromOutside{.signal = kSignalHangup};
    }
    if (waiting == 0) return pressed;
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(session_.Input(), records, static_cast<DWORD>(std::size(records)),
                           &got)) {
      throw EndedFromOutside{.signal = kSignalHangup};
    }
    for (DWORD i = 0; i < got; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        if (session_.SyncSize()) Paint(true);
        continue;
      }
      if (record.EventType != KEY_EVENT) continue;  // the mouse, the focus, menus
      translator_.Translate(EventOf(record.Event.KeyEvent), read_);
    }
    for (const ConsoleKey& key : read_) {
      if (key.kind == ConsoleKey::Kind::Repaint) {
        Paint(true);
      } else if (showsGame_ || readingLine_) {
        // Each key goes up as soon as it went down, as on a terminal: the same key rate.
        // While the size notice shows, a key would leave a page unseen: only a command line
        // still takes keys, which can but change it or end it.
        queues.Press(key.press);
        queues.Release(key.press.code);
        pressed = true;
      }
    }
    read_.clear();
  }
}

WinConsoleBackend::Ready WinConsoleBackend::Wait(double timeout_s, bool watchInput) {
  const HANDLE handles[2] = {EndingSignalsWakeEvent(), session_.Input()};
  const DWORD ready =
      WaitForMultipleObjects(watchInput ? 2 : 1, handles, FALSE, Milliseconds(timeout_s));
  if (ready == WAIT_OBJECT_0) return Ready::Signal;
  if (ready == WAIT_OBJECT_0 + 1) return Ready::Input;
  return Ready::Timeout;
}

void WinConsoleBackend::Paint(bool everything) {
  const ConsoleView view = ViewOf(frame_, session_.Rows(), session_.Columns(), bright_);
  showsGame_ = view.showsGame;
  if (view.cells.empty()) return;
  const int columns = session_.Columns();
  int firstRow = 0;
  int lastRow = session_.Rows() - 1;
  int firstColumn = 0;
  int lastColumn = columns - 1;
  if (!everything && drawn_.size() == view.cells.size()) {
    // The smallest rectangle that holds every cell that changed.
    firstRow = firstColumn = INT_MAX;
    lastRow = lastColumn = -1;
    for (std::size_t i = 0; i < view.cells.size(); ++i) {
      if (view.cells[i] == drawn_[i]) continue;
      const int row = static_cast<int>(i) / columns;
      const int column = static_cast<int>(i) % columns;
      firstRow = std::min(firstRow, row);
      lastRow = std::max(lastRow, row);
      firstColumn = std::min(firstColumn, column);
      lastColumn = std::max(lastColumn, column);
    }
    if (lastRow < 0) return;
  }
  session_.Write(view.cells, firstRow, lastRow, firstColumn, lastColumn);
  drawn_ = view.cells;
}

}  // namespace ashwicket::win_console
