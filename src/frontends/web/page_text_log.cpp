#include "frontends/web/page_text_log.h"

#include "frontends/common/text/cp437_text.h"

namespace ashwicket::web {

void PageTextLog::Write(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('\n', start);
    line_ += Cp437ToUtf8(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    EndLine();
    start = end + 1;
  }
  // Only the prompt is left open: the turn or the announcement before it is complete.
  if (!line_.empty()) {
    line_.clear();
    Publish();
  }
}

void PageTextLog::Flush() {
  line_.clear();  // an open line is the prompt here too
  Publish();
}

// Empty lines only space the screen out: a reader has nothing to say for them, and they end
// a paragraph.
void PageTextLog::EndLine() {
  if (const auto paragraph = paragraphs_.Add(line_)) update_ += *paragraph + '\n';
  line_.clear();
}

// An empty line asks for the room again: nothing to read back above it.
void PageTextLog::Commanded(std::string_view command) {
  Publish();
  if (!command.empty()) output_.command(Cp437ToUtf8(command));
}

void PageTextLog::Publish() {
  if (const auto paragraph = paragraphs_.Finish()) update_ += *paragraph + '\n';
  if (update_.empty() && cue_ == LogCue::None) return;
  output_.update(update_, cue_);
  update_.clear();
  cue_ = LogCue::None;
}

}  // namespace ashwicket::web
