/*
 * Passes every screen change to the observers first, then to the buffer, and marks the screen
 * dirty, so the backend shows a frame only when something changed. In automatic mode a dirty
 * screen is shown before any blocking wait or sleep. After Present, only further Present calls
 * show it, until ResumeAutoPresent. Key polls pump the backend without waiting before they read
 * the queues.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>

namespace ashwicket {

namespace {
// How long one AwaitInput blocks at most; poll loops around it stay responsive to the system.
constexpr double kAwaitSlice_s = 0.5;
}  // namespace

Console::Console(Backend& backend)
    : backend_(backend),
      clockOrigin_s_(backend.MonotonicSeconds()),
      startOfDay_s_(backend.SecondsSinceMidnightAtStart()) {}

void Console::Clear() {
  for (ConsoleObserver* observer : observers_) observer->Cleared();
  screen_.Clear();
  Touch();
}

void Console::Print(std::string_view text) {
  for (ConsoleObserver* observer : observers_) observer->Printed(text, false);
  screen_.Print(text, false);
  Touch();
}

void Console::PrintLine(std::string_view text) {
  for (ConsoleObserver* observer : observers_) observer->Printed(text, true);
  screen_.Print(text, true);
  Touch();
}

void Console::MoveCursor(int row, int column) {
  for (ConsoleObserver* observer : observers_) observer->CursorMoved();
  // Moving the cursor alone does not mark the screen dirty, so it triggers no new frame.
  screen_.MoveCursor(row, column);
}

void Console::Mark(const TextMark& mark) {
  for (ConsoleObserver* observer : observers_) observer->Marked(mark);
}

void Console::WaitsFor(Wait wait) {
  for (ConsoleObserver* observer : observers_) observer->Waiting(wait);
  backend_.WaitsFor(wait);
}

void Console::RemoveObserver(ConsoleObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void Console::RestoreScreen() {
  // Without an earlier SaveScreen, saved_ holds default cells: spaces, light grey on black.
  screen_.SetAllCells(saved_);
  Touch();
}

void Console::PumpInput(double timeout_s) {
  backend_.PumpInput(queues_, timeout_s);
}

std::string Console::PollCharacter() {
  PumpInput(0.0);
  return queues_.PollCharacter();
}

int Console::PollEvent() {
  PumpInput(0.0);
  return queues_.PollEvent();
}

void Console::AwaitInput() {
  ShowIfAutomatic();
  PumpInput(kAwaitSlice_s);
}

double Console::ReadClock() {
  const double elapsed_s = backend_.MonotonicSeconds() - clockOrigin_s_;
  // For example, a start at 3600.0 s plus 12.34567 s elapsed gives 3612345.67 ms, which rounds to
  // 3612346, so the clock reads 3612.346.
  return std::round((startOfDay_s_ + elapsed_s) * 1000.0) / 1000.0;
}

void Console::Sleep(double duration_s) {
  SleepFor(duration_s);
}

// The limiter works out the delay from the current monotonic time. SleepFor makes no backend call
// when the delay is zero or negative, though it still shows a dirty screen.
void Console::LimitPassRate() {
  SleepFor(limiter_.DelayBeforePass(backend_.MonotonicSeconds()));
}

void Console::SleepFor(double duration_s) {
  ShowIfAutomatic();
  if (duration_s > 0.0) backend_.Sleep(duration_s);
}

void Console::Present() {
  autoPresent_ = false;
  backend_.Show(screen_);
  dirty_ = false;
}

void Console::ResumeAutoPresent() {
  autoPresent_ = true;
}

void Console::ShowIfAutomatic() {
  if (!autoPresent_ || !dirty_) return;
  backend_.Show(screen_);
  dirty_ = false;
}

}  // namespace ashwicket
