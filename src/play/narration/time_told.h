// When the time left is told, and in which words: on the first turn, once at least a whole
// minute has passed since it was last told, when it has passed a mark on the way down to zero
// (as the prompt waits, or since the last turn), and whenever the player asks with an empty
// line. Said every turn, it would be most of what a listener hears.
#pragma once

#include <optional>
#include <string>

namespace ashwicket {

// "29 minutes 51 seconds left.", as a speech synthesiser reads a duration.
std::string TimeLeftInWords(int minutes, int seconds);

class TimeTold {
 public:
  // What a turn says of the time with this much left, as the countdown shows it, if anything.
  // `asked`: the player asked with an empty line. A turn before a line typed ahead at a page says
  // it only if it was never said: the turn after that line's command is the one the player
  // waits at.
  std::optional<std::string> AtTurn(double remaining_s, bool asked, bool lineTypedAhead);
  // What the time says as the prompt waits with this much left: a mark just passed, if any.
  std::optional<std::string> WhileWaiting(double remaining_s);

 private:
  enum class TimeSaid { Never, Before };

  TimeSaid said_ = TimeSaid::Never;
  double lastTold_s_ = 0.0;       // the time left when it was last told
  double lastRemaining_s_ = 0.0;  // at the last countdown seen
};

}  // namespace ashwicket
