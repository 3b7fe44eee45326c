// What a turn tells from the lines the game drew for it: the title and the hint once a game,
// the room text and its exits when they are new to the player (on arrival, after a change, or
// asked for with an empty line), and nothing of the drawings themselves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "play/narration/screen_lines.h"

namespace ashwicket {

class TurnTold {
 public:
  // The lines to read for a turn drawn as `drawn`; empty when nothing in it is new.
  std::vector<std::string> Tell(const std::vector<ScreenLine>& drawn);
  // The player's command at the prompt: an empty line asks for the whole turn again.
  void Commanded(std::string_view command);

 private:
  enum class Once { Due, Said };

  Once title_ = Once::Due;
  Once hint_ = Once::Due;
  std::vector<std::string> toldRoom_;  // the room lines and exits of the last turn told in full
  bool askedAgain_ = false;            // the player asked for the full turn (an empty line)
};

}  // namespace ashwicket
