#include "frontends/web/page_lines.h"

#include <utility>

namespace ashwicket::web {

namespace {
// Lines pile up only while the game is busy between two waits; a player sends one at a time.
// A script that floods the field loses its oldest lines, never the page's memory.
constexpr std::size_t kMaxPending = 64;
}  // namespace

void PageLines::Push(std::string line) {
  if (lines_.size() == kMaxPending) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::optional<std::string> PageLines::NextLine(double /*timeout_s*/) {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

PageLines& TheLines() {
  static PageLines lines;
  return lines;
}

}  // namespace ashwicket::web
