/*
 * Sends text to every sink and tracks whether a prompt line is open. WritePrompt opens it; Write,
 * PageWaits and Commanded close it, and each adds a newline first only when it is needed. The kept
 * prompt_ lets Commanded echo the prompt to the sinks that record commands, even a prompt that was
 * never written.
 */
#include "play/narration/sink_writer.h"

#include "play/narration/plain_lines.h"

namespace ashwicket {

void SinkWriter::Write(std::string_view text) {
  if (text.empty()) return;
  std::string out;
  // The prompt's line is ended before any other text, so "> " and the next page never share a
  // line.
  if (line_ == Line::PromptOpen) out = "\n";
  line_ = Line::Closed;
  out += text;
  for (TextSink* sink : sinks_) sink->Write(out);
}

void SinkWriter::WriteLine(std::string_view text) {
  Write(std::string(text) + '\n');
}

bool SinkWriter::WriteLines(const std::vector<std::string>& lines) {
  std::string text;
  bool blankRun = true;  // no blank lines before the first
  for (const std::string& line : lines) {
    const std::string plain = Plain(line);
    if (IsBlank(plain)) {
      if (!blankRun) text += '\n';
      blankRun = true;
      continue;
    }
    text += plain + '\n';
    blankRun = false;
  }
  // For the lines "", "a", "", "", "b", "" the loop builds "a\n\nb\n\n". The trailing blank's
  // newline is popped here, which leaves "a\n\nb\n".
  if (blankRun && !text.empty()) text.pop_back();  // and none after the last
  Write(text);
  return !text.empty();
}

void SinkWriter::WritePrompt(std::string_view prompt) {
  prompt_ = Printable(prompt);
  Write(prompt_);
  line_ = Line::PromptOpen;
}

void SinkWriter::PageWaits(bool asksItself) {
  if (!asksItself && line_ == Line::PromptOpen) {
    line_ = Line::Closed;
    for (TextSink* sink : sinks_) sink->Write("\n");
  }
  for (TextSink* sink : sinks_) sink->PageWaits(asksItself);
}

void SinkWriter::Commanded(std::string_view command) {
  // While the prompt line is still open, the command follows it there and no prompt is repeated.
  // Otherwise the kept prompt is put before the echo. Sinks that do not echo get only the newline
  // that closes an open line.
  const std::string prompt = line_ == Line::PromptOpen ? "" : prompt_;
  line_ = Line::Closed;
  for (TextSink* sink : sinks_) {
    sink->Write(sink->EchoesCommands() ? prompt + std::string(command) + '\n'
                                       : std::string(prompt.empty() ? "\n" : ""));
    sink->Commanded(command);
  }
}

void SinkWriter::Flush() {
  for (TextSink* sink : sinks_) sink->Flush();
}

}  // namespace ashwicket
