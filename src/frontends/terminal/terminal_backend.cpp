#include "frontends/terminal/terminal_backend.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "frontends/common/screen_place.h"
#include "frontends/common/system_clock.h"
#include "frontends/terminal/curses_keys.h"

namespace ashwicket::terminal {

namespace {

// How long a terminal gets to act on our request to resize its window before the notice.
constexpr double kResizeGrace_s = 0.3;
// How long to wait for the rest of an escape sequence that stopped half-way.
constexpr double kSequenceGrace_s = kEscapeDelay_ms / 1000.0;

// The terminal has hung up (end-of-file on input) or cannot be written to any more (an I/O
// error on output): poll says so for either end, whether or not a SIGHUP came with it.
bool TerminalGone() {
  pollfd fds[2] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}};
  if (poll(fds, 2, 0) <= 0) return false;
  constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
  return ((fds[0].revents | fds[1].revents) & kGone) != 0;
}

timespec ToTimespec(double seconds) {
  seconds = std::max(seconds, 0.0);
  timespec time{};
  time.tv_sec = static_cast<time_t>(seconds);
  time.tv_nsec = static_cast<long>((seconds - static_cast<double>(time.tv_sec)) * 1e9);
  return time;
}

}  // namespace

TerminalBackend::TerminalBackend(const std::string& title, bool bright)
    : session_(title), painter_(session_.Depth(), bright) {}

void TerminalBackend::AskForRoom(const Cells& frame) {
  askedForRoom_ = true;
  const int rows = session_.Rows();
  const int columns = session_.Columns();
  const auto fits = [&] { return PlaceScreen(frame, session_.Rows(), session_.Columns()).fits; };
  session_.RequestSize(std::max(rows, kRows), std::max(columns, kColumns));
  const double until = MonotonicSeconds() + kResizeGrace_s;
  while (!fits()) {
    const double left = until - MonotonicSeconds();
    if (left <= 0.0 || Wait(left, false) != Ready::Signal) break;
    HandleSignals(false);
  }
  // Resized at our request (a player resizing by hand takes longer): ours to give back.
  if (fits()) session_.GiveSizeBackAtEnd(rows, columns);
}

void TerminalBackend::Sleep(double duration_s) {
  const double until = MonotonicSeconds() + duration_s;
  for (;;) {
    HandleSignals(true);
    const double left = until - MonotonicSeconds();
    if (left <= 0.0) return;
    Wait(left, false);
  }
}

void TerminalBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  const double until = MonotonicSeconds() + timeout_s;
  for (;;) {
    HandleSignals(true);
    if (ReadKeys(queues)) return;
    const double left = until - MonotonicSeconds();
    if (left <= 0.0) return;
    Wait(left, true);
  }
}

void TerminalBackend::Show(const ScreenBuffer& screen) {
  HandleSignals(false);  // draw for the terminal's size as it is now
  const Cells& frame = screen.AllCells();
  if (!askedForRoom_ && !PlaceScreen(frame, session_.Rows(), session_.Columns()).fits) {
    AskForRoom(frame);
  }
  if (readingLine_ && rowsBeforeLine_ == 0) rowsBeforeLine_ = RowsNeeded(frame);
  painter_.Show(frame, readingLine_ ? rowsBeforeLine_ : 0);
}

void TerminalBackend::HandleSignals(bool mayThrow) {
  const ArrivedSignals arrived = signals_.Take();
  if (arrived.termination != 0) {
    if (mayThrow) throw EndedFromOutside{.signal = arrived.termination};
    return;  // stays noted; the next wait throws
  }
  if (arrived.stop) {
    Suspend();
  } else if (arrived.resumed) {
    // Stopped and continued by someone else: the shell may have had the terminal meanwhile.
    session_.Resume();
    painter_.Repaint();
  } else if (arrived.resized && session_.SyncSize()) {
    painter_.Repaint();
  }
}

void TerminalBackend::Suspend() {
  session_.Leave();
  signals_.StopProcess();
  // Back after fg. Its SIGCONT, and any resize while we were away, are dealt with here; a
  // signal to end that waited for us to continue ends us before we take the screen again.
  const ArrivedSignals meanwhile = signals_.Take();
  if (meanwhile.termination != 0) throw EndedFromOutside{.signal = meanwhile.termination};
  session_.Resume();
  painter_.Repaint();
}

bool TerminalBackend::ReadKeys(KeyQueues& queues) {
  bool pressed = false;
  const auto apply = [&]() {
    for (const KeyMeaning& meaning : read_) {
      if (meaning.kind == KeyMeaning::Kind::Repaint) {
        painter_.Repaint();
      } else if (meaning.kind == KeyMeaning::Kind::Key && (painter_.ShowsGame() || readingLine_)) {
        // A terminal reports no releases: each key goes up as soon as it went down.
        queues.Press(meaning.press);
        queues.Release(meaning.press.code);
        pressed = true;
      }
      // While the size notice shows, a key would leave a page unseen: it goes nowhere. Only a
      // command line still takes keys, which can but change it or end it: a line typed past
      // the room an 80x23 terminal has brings the notice, and Backspace takes it away again.
    }
    read_.clear();
  };
  for (;;) {
    const int code = wgetch(stdscr);
    if (code != ERR) {
      translator_.Feed(WithoutModifiers(code), read_);
      apply();
      continue;
    }
    // ERR is also what curses makes of end-of-file and of a read that failed.
    if (TerminalGone()) throw EndedFromOutside{.signal = SIGHUP};
    if (translator_.MidSequence() && Wait(kSequenceGrace_s, true) == Ready::Input) continue;
    translator_.EndOfInput(read_);
    apply();
    return pressed;
  }
}

TerminalBackend::Ready TerminalBackend::Wait(double timeout_s, bool watchInput) {
  pollfd fds[2] = {{signals_.WakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const timespec timeout = ToTimespec(timeout_s);
  const int ready = ppoll(fds, watchInput ? 2 : 1, &timeout, nullptr);
  if (ready < 0) return errno == EINTR ? Ready::Signal : Ready::Timeout;
  if (ready == 0) return Ready::Timeout;
  if (fds[0].revents != 0) return Ready::Signal;
  if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    throw EndedFromOutside{.signal = SIGHUP};  // the terminal is gone: as if it had said so
  }
  return Ready::Input;
}

}  // namespace ashwicket::terminal
