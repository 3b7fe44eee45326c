#include "frontends/web/page_text_log.h"

#include "frontends/common/cp437_text.h"
#include "frontends/web/page_bridge.h"

namespace ashwicket::web {

void PageTextLog::Write(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('\n', start);
    line_ += Cp437ToUtf8(text.substr(start, end - start));
    if (end == std::string_view::npos) return;
    EndLine();
    start = end + 1;
  }
}

void PageTextLog::Flush() {
  if (!line_.empty()) EndLine();
  if (const auto paragraph = paragraphs_.Finish()) PageAppendLog(*paragraph);
}

// Empty lines only space the screen out: a reader has nothing to say for them, and they end
// a paragraph.
void PageTextLog::EndLine() {
  if (const auto paragraph = paragraphs_.Add(line_)) PageAppendLog(*paragraph);
  line_.clear();
}

}  // namespace ashwicket::web
