// The check that keeps the game playable on the terminals people have (80x24, and 80x23 under
// tmux's status line): the terminal front-end shows a shorter terminal the screen without the
// scroll area's lowest rows, as long as they hold nothing. Row 24 must therefore hold nothing
// on every frame, so that a change of text that would push onto it fails the soak at once
// rather than show a player at 80x24 the size notice.
#pragma once

#include <optional>
#include <string>

#include "console/screen_buffer.h"
#include "frontends/common/pc_screen/screen_place.h"

namespace ashwicket::soak {

// What is wrong with this frame on an 80x24 terminal, or nothing.
inline std::optional<std::string> ShortTerminalProblem(const ScreenBuffer& screen) {
  if (PlaceScreen(screen.AllCells(), kRows - 1, kColumns).fits) return std::nullopt;
  std::string row = screen.RowText(kScrollRows);
  row.erase(row.find_last_not_of(' ') + 1);
  return "row 24 holds \"" + row +
         "\" (or a band of colour): an 80x24 terminal would show the "
         "size notice";
}

}  // namespace ashwicket::soak
