// What a layer above the console may follow as it happens: what is cleared, printed and
// marked on the screen, and what the program waits for. The console passes it all on without
// reading it: a mark is defined above (game/text_marks.h) and only handed through here.
#pragma once

#include <string_view>

namespace ashwicket {

// What the program waits for, as the program itself says it (never guessed from timing calls).
// A line is told at both ends: its passes, in between, draw only the line.
enum class Wait {
  Key,                   // any key
  LineBegins,            // keys taken as a line, a pass at a time, until LineEnds
  LineBeginsTypedAhead,  // the same, with the whole line typed ahead, before the wait began
  LineEnds,              // the line is taken, or no more of it will be
  LastKey,               // the key that ends the program
  Answer,                // a question waits for one of the keys it names
};

// A line starts to be taken, typed ahead or not.
constexpr bool BeginsLine(Wait wait) {
  return wait == Wait::LineBegins || wait == Wait::LineBeginsTypedAhead;
}

struct TextMark;

class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;

  virtual void Cleared() = 0;
  virtual void Printed(std::string_view text, bool lineEnd) = 0;
  virtual void CursorMoved() = 0;
  virtual void Marked(const TextMark& mark) = 0;
  // Everything the program drew for this wait has been reported.
  virtual void Waiting(Wait wait) = 0;
};

}  // namespace ashwicket
