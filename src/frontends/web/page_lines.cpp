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

void PageLines::Clear() {
  lines_.clear();
  answers_ = LineAnswers{};
}

bool PageLines::AnswerKey(KeyQueues& queues) {
  if (!answers_.KeyOwed() || lines_.empty()) return false;
  answers_.AnswerKey(lines_.front(), queues);
  lines_.pop_front();
  return true;
}

std::optional<std::string> PageLines::TakeLine() {
  if (!answers_.LineOwed()) return std::nullopt;
  if (auto carried = answers_.CarriedLine()) return carried;
  if (lines_.empty()) return std::nullopt;
  std::string line = answers_.AnswerLine(lines_.front());
  lines_.pop_front();
  return line;
}

PageLines& TheLines() {
  static PageLines lines;
  return lines;
}

}  // namespace ashwicket::web
