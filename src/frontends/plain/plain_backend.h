// The game as plain lines: commands and page keys read a line at a time from standard input,
// the game's plain text written to standard output. The screen itself is never shown.
#pragma once

#include "frontends/common/ending_signals.h"
#include "frontends/common/line_backend.h"
#include "frontends/common/line_cue.h"
#include "frontends/common/system_clock.h"
#include "frontends/plain/line_reader.h"
#include "play/narration/text_sink.h"

namespace ashwicket::plain {

class PlainBackend final : private LineSource, public LineBackend, public TextSink {
 public:
  // Throws std::runtime_error if the input can never be read (closed, a directory). With
  // `signals`, deferred by the caller, a signal that came in ends the game at the next wait
  // (EndedFromOutside).
  PlainBackend(int inputFd, int outputFd, const EndingSignals* signals = nullptr);
  // A line end still held back is written: whatever the terminal shows next (the shell's
  // prompt, a message) starts on a line of its own.
  ~PlainBackend() override;
  PlainBackend(const PlainBackend&) = delete;
  PlainBackend& operator=(const PlainBackend&) = delete;

  // Backend
  double MonotonicSeconds() override { return SteadySeconds(); }
  double SecondsSinceMidnightAtStart() override { return startOfDay_s_; }
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer&) override {}

  // TextSink: the game's text to standard output. On a terminal the cursor rests at the end
  // of the last line written, as it does after the prompt, so that a braille display (which
  // follows the cursor) shows the page's cue rather than the empty line below it: a line end
  // is held back until more text comes, or until the player's own Enter has ended the line.
  void Write(std::string_view text) override;
  void PageWaits(bool asksItself) override { WriteLineCue(*this, asksItself); }

 private:
  // LineSource: standard input. Input that ended in a read error is not the end of the
  // player's lines: it is a failure, or a terminal that hung up.
  std::optional<std::string> NextLine(double timeout_s) override;
  bool Ended() override;
  void EndIfSignalled() const;

  const EndingSignals* signals_;
  LineReader input_;
  bool inputIsTerminal_;  // as they were at the start: a terminal that hung up no longer says
  int outputFd_;
  bool outputIsTerminal_;
  bool lineEndHeld_ = false;  // on a terminal: the last line's end is not written yet
  double startOfDay_s_ = LocalSecondsSinceMidnight();
};

}  // namespace ashwicket::plain
