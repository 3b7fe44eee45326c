// The text console a program draws on and reads keys from: one screen, two key queues, a clock,
// a pass-rate limit and the presentation mode. Every rule lives here once; a Backend only
// brings the platform. What is drawn and waited for is also told to observers, which may turn
// it into plain text; the console itself knows nothing of what it shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/key_queues.h"
#include "console/rate_limiter.h"
#include "console/screen_buffer.h"

namespace ashwicket {

class Console {
 public:
  explicit Console(Backend& backend);

  // Screen
  void SetColours(Colour fg, Colour bg) { screen_.SetColours(fg, bg); }
  void Clear();
  void Print(std::string_view text);           // without a line end
  void PrintLine(std::string_view text = {});  // the text, then a line end
  void MoveCursor(int row, int column);
  CursorPosition ReadCursor() const { return screen_.ReadCursor(); }
  void SaveScreen() { saved_ = screen_.AllCells(); }
  void RestoreScreen();
  // Passes a note about the text printed from here on to the observers; the screen is not
  // affected.
  void Mark(const TextMark& mark);

  // Keyboard
  std::string PollCharacter();
  int PollEvent();
  // Blocks until the system has a key for us, or a short while has passed. For poll loops
  // that would otherwise spin.
  void AwaitInput();
  // The program says what it waits for from now on: observers first (they write out what the
  // wait follows), then the backend.
  void WaitsFor(Wait wait);

  // Time: seconds since local midnight at start-up, counting on without wrapping, in steps
  // of a millisecond.
  double ReadClock();
  void Sleep(double duration_s);
  void LimitPassRate();

  // Presentation
  void Present();
  void ResumeAutoPresent();
  bool AutoPresent() const { return autoPresent_; }

  const ScreenBuffer& Screen() const { return screen_; }

  void AddObserver(ConsoleObserver& observer) { observers_.push_back(&observer); }
  void RemoveObserver(ConsoleObserver& observer);

 private:
  void PumpInput(double timeout_s);
  void ShowIfAutomatic();
  void SleepFor(double duration_s);
  void Touch() { dirty_ = true; }

  Backend& backend_;
  ScreenBuffer screen_;
  Cells saved_{};
  KeyQueues queues_;
  RateLimiter limiter_;
  std::vector<ConsoleObserver*> observers_;
  double clockOrigin_s_ = 0.0;  // what the monotonic clock read at start
  double startOfDay_s_ = 0.0;
  bool autoPresent_ = true;
  bool dirty_ = true;  // drawn on since the backend last showed the screen
};

}  // namespace ashwicket
