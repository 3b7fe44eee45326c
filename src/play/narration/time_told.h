// When the time left is told, and in which words: at each turn, and as it passes a mark on the
// way down to zero while the player waits at the prompt.
#pragma once

#include <optional>
#include <string>

namespace ashwicket {

// "29 minutes 51 seconds left.", as a speech synthesiser reads a duration.
std::string TimeLeftInWords(int minutes, int seconds);

class TimeTold {
 public:
  // What a turn says of the time with this much left (in whole milliseconds), if anything.
  std::optional<std::string> AtTurn(double remaining_s);
  // What the time says as the prompt waits with this much left: a mark just passed, if any.
  std::optional<std::string> WhileWaiting(double remaining_s);

 private:
  double lastRemaining_s_ = 0.0;  // at the last countdown seen
};

}  // namespace ashwicket
