// The console backend for a Windows console: keys from ReadConsoleInputW, frames drawn as cells
// with WriteConsoleOutputW (escape sequences are not every console's), waits on the console's
// input and on the control events, never spinning.
#pragma once

#include <vector>

#include "frontends/common/program/ending_signals.h"
#include "frontends/common/program/options.h"
#include "frontends/common/program/transcript_file.h"
#include "frontends/common/system/system_clock.h"
#include "frontends/win_console/console_keys.h"
#include "frontends/win_console/console_session.h"

namespace ashwicket::win_console {

class WinConsoleBackend final : public SystemClockBackend {
 public:
  // Needs standard input and output to be a console. Throws std::runtime_error if it cannot be
  // used. The transcript, if any, gets its last line when a control event ends the game.
  WinConsoleBackend(const Options& options, const TranscriptFile* transcript);

  // Both throw EndedFromOutside once a control event asks the game to end.
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer& screen) override;
  void WaitsFor(Wait wait) override { readingLine_ = BeginsLine(wait); }

 private:
  enum class Ready { Timeout, Input, Signal };

  void TakeSignal();
  // Moves every key the console has into the queues. True if a key was pressed.
  bool ReadKeys(KeyQueues& queues);
  Ready Wait(double timeout_s, bool watchInput);
  // Draws the latest frame: only the cells that changed, or all of them.
  void Paint(bool everything);

  // Declared in the order they come up: the control handler before the console is taken (a
  // Ctrl-C meanwhile ends the game at once, the console given back), the console before drawing.
  EndingSignals signals_;
  ConsoleSession session_;
  ConsoleKeyTranslator translator_;
  std::vector<ConsoleKey> read_;  // keys translated and not yet in the queues
  bool bright_ = false;
  Cells frame_{};
  std::vector<ConsoleCell> drawn_;  // what the console shows
  bool showsGame_ = true;
  bool readingLine_ = false;  // the game reads a command line
  double sizeAskedAt_s_ = -1.0e9;  // when the console was last asked its size
  // Input the console holds that a sleep saw come and no poll has read yet.
  bool inputReady_ = false;
  // Until then a poll has nothing to read: a sleep that watched the input has just ended.
  static constexpr double kQuietAfterWait_s = 0.005;
  double quietUntil_s_ = 0.0;
};

}  // namespace ashwicket::win_console
