/*
 * Gathers printed text into lines. Printed appends to the begun line and closes it at a line end;
 * cursor moves, marks and TakeAll close a non-empty begun line early. Each closed line takes the
 * role and words of the latest mark, and Marked ends the begun line before changing them, so text
 * printed before a mark keeps the older role.
 */
#include "play/narration/screen_lines.h"

#include <utility>

#include "play/narration/plain_lines.h"

namespace ashwicket {

void ScreenLines::Printed(std::string_view text, bool lineEnd) {
  begun_ += text;
  if (lineEnd) {
    lines_.push_back({role_, std::move(begun_), words_});
    begun_.clear();
  }
}

void ScreenLines::CursorMoved() {
  // A begun line of only spaces is dropped, not kept as a line of its own.
  if (IsBlank(begun_)) begun_.clear();
  EndBegunLine();
}

void ScreenLines::Marked(const RoleMark& mark) {
  EndBegunLine();
  role_ = mark.role;
  words_ = mark.words;
}

std::vector<ScreenLine> ScreenLines::TakeAll() {
  EndBegunLine();
  return TakeWhole();
}

std::vector<ScreenLine> ScreenLines::TakeWhole() {
  return std::exchange(lines_, {});
}

std::string ScreenLines::TakeBegun() {
  return std::exchange(begun_, {});
}

void ScreenLines::Forget() {
  lines_.clear();
  begun_.clear();
}

void ScreenLines::EndBegunLine() {
  if (begun_.empty()) return;
  lines_.push_back({role_, std::move(begun_), words_});
  begun_.clear();
}

}  // namespace ashwicket
