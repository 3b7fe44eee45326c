#include "frontends/web/page_text_log.h"

#include <cstdint>

#include "frontends/common/cp437.h"
#include "frontends/web/page_bridge.h"

namespace ashwicket::web {

namespace {
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::string Utf8FromCp437(std::string_view text) {
  std::string out;
  for (const char ch : text) AppendUtf8(out, kCp437ToUnicode[static_cast<std::uint8_t>(ch)]);
  return out;
}

void PageTextLog::Write(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('\n', start);
    line_ += Utf8FromCp437(text.substr(start, end - start));
    if (end == std::string_view::npos) return;
    EndLine();
    start = end + 1;
  }
}

void PageTextLog::Waiting(InputWait) {
  if (!line_.empty()) EndLine();
}

void PageTextLog::EndLine() {
  // Empty lines only space the screen out; a reader has nothing to say for them.
  if (line_.find_first_not_of(' ') != std::string::npos) PageAppendLog(line_);
  line_.clear();
}

}  // namespace ashwicket::web
