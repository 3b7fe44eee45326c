// What a layer above the console may follow as it happens: what is cleared, printed and
// marked on the screen, and what the game waits for. The console passes it all on without
// reading it: a mark is defined by the game (game/text_marks.h) and only handed through here.
#pragma once

#include <string_view>

namespace ashwicket {

// What the game waits for, as the game itself says it (never guessed from timing calls). The
// timed reader's wait is told at both ends: its passes, in between, draw only its own frame.
enum class Wait {
  Key,                // a page waits for any key
  LineBegins,         // the timed reader starts taking a line
  CarriedLineBegins,  // the same, with the line already there: the carried line (see Backend)
  LineEnds,           // the reader has its line, or will read no more
  LastKey,            // the key that ends the program
  Answer,             // a question waits for one of the keys it names
};

// The timed reader starts taking a line, typed or carried.
constexpr bool BeginsLine(Wait wait) {
  return wait == Wait::LineBegins || wait == Wait::CarriedLineBegins;
}

struct TextMark;

class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;

  virtual void Cleared() = 0;
  virtual void Printed(std::string_view text, bool lineEnd) = 0;
  virtual void CursorMoved() = 0;
  virtual void Marked(const TextMark& mark) = 0;
  // Everything the game drew for this wait has been reported.
  virtual void Waiting(Wait wait) = 0;
};

}  // namespace ashwicket
