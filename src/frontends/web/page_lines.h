// The lines the text view's field has sent and the game has not taken yet: the line source of
// the page (frontends/common/lines/line_answers.h says how each answers the game's waits). Lines are
// never taken before the game waits for one.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "frontends/common/lines/line_answers.h"

namespace ashwicket::web {

class PageLines final : public LineSource {
 public:
  // A line as the player sent it, UTF-8 without its end.
  void Push(std::string line);
  // A new game starts with nothing typed ahead.
  void Clear() { lines_.clear(); }

  // The page waits for the game; the backend's own wait brings new lines, so none is awaited
  // here.
  std::optional<std::string> NextLine(double timeout_s) override;
  // The field can always send another line.
  bool Ended() override { return false; }

 private:
  std::deque<std::string> lines_;
};

// The one line input of the page, shared by the field's handler and the backend.
PageLines& TheLines();

}  // namespace ashwicket::web
