// What a turn tells, from the lines the game drew for it and what happened since the last one:
// the title and the hint once a game; the room text and its exits when they are new to the
// player (on arrival, or asked for with an empty line), but not after a command whose own line
// already said what changed; the time when it says something new; and, for a command that left
// the screen as it was, one line of its own, so that every command is answered with something
// a listener hears. Nothing of the drawings themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/narration/screen_lines.h"
#include "play/narration/time_told.h"

namespace ashwicket {

// The stream's own answer to a command that changed nothing on the screen.
inline constexpr std::string_view kNothingHappens = "[Nothing happens.]";

struct TurnText {
  std::vector<std::string> said;   // whole lines: the answer and the time
  std::vector<std::string> shown;  // the screen's lines, as they read
};

class TurnTold {
 public:
  // The turn drawn as `drawn`, with this much time left as the countdown shows it, before a
  // line typed ahead at a page or not.
  TurnText Tell(const std::vector<ScreenLine>& drawn, double remaining_s, bool lineTypedAhead);
  // The time passed a mark while the prompt waits.
  std::optional<std::string> WhileWaiting(double remaining_s) {
    return time_.WhileWaiting(remaining_s);
  }

  // The player's command at the prompt.
  void Commanded(std::string_view command);
  // After the command: a page was told.
  void PageTold() { answer_ = Answer::Page; }
  // After the command: lines of its own were told, on the turn's screen (a take).
  void LinesTold() {
    if (answer_ != Answer::Page) answer_ = Answer::OwnLines;
  }

 private:
  enum class Once { Due, Said };
  // What the last command has been answered with so far.
  enum class Answer { NoCommand, Nothing, EmptyLine, Page, OwnLines };

  Once title_ = Once::Due;
  Once hint_ = Once::Due;
  Answer answer_ = Answer::NoCommand;
  std::vector<std::string> toldRoom_;  // the room lines and exits of the last turn told in full
  TimeTold time_;
};

}  // namespace ashwicket
