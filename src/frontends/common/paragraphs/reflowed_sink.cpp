/*
 * Sits between the game and a sink: Write cuts text into lines, gives each finished line to
 * Paragraphs, and writes each paragraph it completes re-broken at width_ by FlowParagraph. Blank
 * lines, an unended last line, Flush, PageWaits and Commanded each first end the held paragraph,
 * so that it reaches the sink before them.
 */
#include "frontends/common/paragraphs/reflowed_sink.h"

#include "play/narration/plain_lines.h"

namespace ashwicket {

std::string FlowParagraph(std::string_view text, int width) {
  const auto limit = static_cast<std::size_t>(width);
  std::string out;
  std::size_t lineLength = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    // A word that starts a line is placed whatever its length. At width 10, after "the old" (7),
    // "house" would need 7+1+5=13, so it starts a new line: "the old\nhouse\n".
    if (lineLength > 0 && lineLength + 1 + word.size() > limit) {
      out += '\n';
      lineLength = 0;
    }
    if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    at = end;
  }
  if (!out.empty()) out += '\n';
  return out;
}

void ReflowedSink::Write(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    line_ += text.substr(start, end - start);
    if (end == std::string_view::npos) break;
    if (IsBlank(line_)) {
      // An empty line spaces the text out: it stays, after the paragraph it ends.
      EndParagraph();
      sink_.Write("\n");
    } else {
      Pass(paragraphs_.Add(line_));
    }
    line_.clear();
    start = end + 1;
  }
  // A line left open is the prompt, answered on the same line: it is written as it is.
  if (!line_.empty()) {
    EndParagraph();
    sink_.Write(line_);
    line_.clear();
  }
}

void ReflowedSink::Flush() {
  EndParagraph();
  sink_.Flush();
}

void ReflowedSink::PageWaits(bool asksItself) {
  EndParagraph();
  sink_.PageWaits(asksItself);
}

void ReflowedSink::Commanded(std::string_view command) {
  EndParagraph();
  sink_.Commanded(command);
}

void ReflowedSink::EndParagraph() {
  Pass(paragraphs_.Finish());
}

void ReflowedSink::Pass(const std::optional<std::string>& paragraph) {
  if (paragraph) sink_.Write(FlowParagraph(*paragraph, width_));
}

void GameSinks::Add(TextSink& sink) {
  if (width_ == 0) {
    sinks_.push_back(&sink);
    return;
  }
  // Each wrapped sink gets a ReflowedSink owned here, so the pointers in sinks_ stay valid for as
  // long as this object lives.
  reflowed_.push_back(std::make_unique<ReflowedSink>(sink, width_));
  sinks_.push_back(reflowed_.back().get());
}

}  // namespace ashwicket
