// Writes the narration's text to every sink: keeps the prompt's line open until something
// else is written, keeps blank lines from piling up, and lets each sink cue a page and echo a
// command its own way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "play/narration/plain_lines.h"
#include "play/narration/text_sink.h"

namespace ashwicket {

class SinkWriter {
 public:
  explicit SinkWriter(std::span<TextSink* const> sinks) : sinks_(sinks.begin(), sinks.end()) {}

  bool Any() const { return !sinks_.empty(); }

  // Text as it is; an open prompt line is ended first.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  // Lines as they read: blank runs become one empty line, none before the first or after the
  // last. False if there was nothing to read.
  bool WriteLines(const std::vector<std::string>& lines);
  // The prompt, which the player answers on the same line.
  void WritePrompt(std::string_view prompt);
  // The prompt of a line typed ahead: not written, only kept for the echo.
  void PromptOfLineTypedAhead(std::string_view prompt) { prompt_ = Printable(prompt); }
  // The same prompt again, after a line that interrupted the wait.
  void RepeatPrompt() { WritePrompt(prompt_); }
  // The page's text has been written and it waits.
  void PageWaits(bool asksItself);
  // The command taken at the prompt last written: echoed by the sinks that keep a record.
  void Commanded(std::string_view command);
  void Flush();

 private:
  enum class Line { Closed, PromptOpen };

  std::vector<TextSink*> sinks_;
  Line line_ = Line::Closed;
  std::string prompt_;  // as the game printed it
};

}  // namespace ashwicket
