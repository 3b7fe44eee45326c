// The game as plain lines: commands and page keys read a line at a time from standard input,
// the game's plain text written to standard output. The screen itself is never shown.
#pragma once

#include "console/text_sink.h"
#include "frontends/common/system_clock.h"
#include "frontends/plain/line_answers.h"
#include "frontends/plain/line_reader.h"

namespace ashwicket::plain {

// Standard output went away (the reader of a pipe left): nobody is left to play for.
struct OutputClosed {};

class PlainBackend final : public SystemClockBackend, public TextSink {
 public:
  PlainBackend(int inputFd, int outputFd);

  // Backend
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer&) override {}

  // TextSink: the game's text to standard output, and what the game waits for to the input.
  void Write(std::string_view text) override;
  void Waiting(InputWait wait) override { answers_.Waiting(wait); }

 private:
  LineReader input_;
  int outputFd_;
  LineAnswers answers_;
};

}  // namespace ashwicket::plain
