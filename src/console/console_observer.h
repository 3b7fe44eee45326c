// What a layer above the console may follow as it happens: what is cleared, printed and
// marked on the screen, and what the game waits for. The console passes it all on without
// reading it; what a mark means is the observer's business.
#pragma once

#include <string_view>

namespace ashwicket {

// What the game waits for, as the game itself says it (never guessed from timing calls).
enum class Wait {
  Key,         // a page waits for any key
  LineBegins,  // the timed reader starts taking a line; its passes draw only its own frame
  LineEnds,    // the reader has its line, or will read no more
  LastKey,     // the key that ends the program
};

// A note on the text printed from here on, in the observer's own terms: a kind, words and a
// number it defines.
struct TextMark {
  int kind = 0;
  std::string_view words;
  double value = 0.0;
};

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
