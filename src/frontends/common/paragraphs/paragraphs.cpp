/*
 * Joins prose lines broken near the 80th column back into paragraphs. Add takes one line at a time
 * and returns the paragraph a blank line or a line that does not run on ends; Finish returns the
 * one still open, so it must follow the last line.
 */
#include "frontends/common/paragraphs/paragraphs.h"

#include <algorithm>
#include <utility>

#include "play/narration/plain_lines.h"

namespace ashwicket {

namespace {

// Shorter lines end their paragraph: the game's prose is broken near the 80th column.
constexpr std::size_t kBrokenLineLength = 50;
constexpr std::string_view kSentenceEnds = ".!?:;\"-";

bool IsLetter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

}  // namespace

// A 60-character line ending "the" runs on into "river bank"; a line under 50 characters or ending
// in a period does not, nor does one before "NORTH", which has no lower-case letter.
bool RunsOn(std::string_view line, std::string_view next) {
  const auto last = line.find_last_not_of(' ');
  if (last == std::string_view::npos || last + 1 < kBrokenLineLength) return false;
  if (kSentenceEnds.find(line[last]) != std::string_view::npos) return false;
  if (next.empty() || !IsLetter(next.front())) return false;
  return std::any_of(next.begin(), next.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

std::optional<std::string> Paragraphs::Add(std::string_view line) {
  if (IsBlank(line)) return Finish();
  if (!paragraph_.empty() && RunsOn(lastLine_, line)) {
    paragraph_ += ' ';
    paragraph_ += line;
    lastLine_ = line;
    return std::nullopt;
  }
  std::optional<std::string> done = Finish();
  paragraph_ = line;
  lastLine_ = line;
  return done;
}

std::optional<std::string> Paragraphs::Finish() {
  if (paragraph_.empty()) return std::nullopt;
  std::string done = std::exchange(paragraph_, {});
  lastLine_.clear();
  return done;
}

}  // namespace ashwicket
