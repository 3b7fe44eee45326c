// The lines the text view's field has sent and the game has not taken yet. Each answers the
// next thing the game waits for (frontends/common/line_answers.h): a page or the last key takes
// a line as Enter, and a command typed on a page runs after it; the reader takes a line whole,
// in one pass whatever its length.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "console/key_queues.h"
#include "frontends/common/line_answers.h"

namespace ashwicket::web {

class PageLines {
 public:
  // A line as the player sent it, UTF-8 without its end.
  void Push(std::string line);
  // A new game starts with nothing typed ahead and nothing owed.
  void Clear();

  void WaitsFor(Wait wait) { answers_.WaitsFor(wait); }
  // A page or the last key waits: the next line, if one came, goes to the queues as Enter.
  // Returns whether it did.
  bool AnswerKey(KeyQueues& queues);
  // The reader waits: the line a page was left with, else the next line, in code page 437.
  std::optional<std::string> TakeLine();

 private:
  std::deque<std::string> lines_;
  LineAnswers answers_;
};

// The one line input of the page, shared by the field's handler and the backend.
PageLines& TheLines();

}  // namespace ashwicket::web
