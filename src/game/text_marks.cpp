/*
 * Each function wraps one kind of mark (a text role with optional words, a countdown time or a
 * command) in a TextMark variant and hands it to Console::Mark.
 */
#include "game/text_marks.h"

namespace ashwicket {

void MarkText(Console& console, TextRole role, std::string_view words) {
  console.Mark(TextMark{RoleMark{role, words}});
}

void MarkCountdown(Console& console, double remaining_s) {
  console.Mark(TextMark{CountdownMark{remaining_s}});
}

void MarkCommand(Console& console, std::string_view command) {
  console.Mark(TextMark{CommandMark{command}});
}

}  // namespace ashwicket
