// The game as plain lines: commands and page keys read a line at a time from standard input,
// the game's plain text written to standard output. The screen itself is never shown.
#pragma once

#include "frontends/common/line_answers.h"
#include "frontends/common/line_cue.h"
#include "frontends/common/system_clock.h"
#include "frontends/plain/line_reader.h"
#include "play/narration/text_sink.h"

namespace ashwicket::plain {

class PlainBackend final : public SystemClockBackend, public TextSink, private LineSource {
 public:
  // Throws std::runtime_error if the input can never be read (closed, a directory).
  PlainBackend(int inputFd, int outputFd);

  // Backend
  void Sleep(double duration_s) override;
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer&) override {}
  void WaitsFor(Wait wait) override { answers_.WaitsFor(wait); }
  std::optional<std::string> TakeLine() override { return answers_.TakeLine(); }
  bool CarriesLine() const override { return answers_.CarriesLine(); }

  // TextSink: the game's text to standard output.
  void Write(std::string_view text) override;
  void PageWaits(bool asksItself) override { WriteLineCue(*this, asksItself); }

 private:
  // LineSource: standard input. Input that ended in a read error is not the end of the
  // player's lines: it is a failure, or a terminal that hung up.
  std::optional<std::string> NextLine(double timeout_s) override { return input_.Next(timeout_s); }
  bool Ended() override;

  LineReader input_;
  bool inputIsTerminal_;  // as they were at the start: a terminal that hung up no longer says
  int outputFd_;
  bool outputIsTerminal_;
  LineAnswers answers_{*this};
};

}  // namespace ashwicket::plain
