// The end of a game on the page: its last screen stays, and its bottom row says the game is over.
#pragma once

#include <string_view>

namespace ashwicket::web {

// On the screen's bottom row, in the log and in the help line alike.
inline constexpr std::string_view kGameOver = "The game is over. Play again starts a new one.";

// The last screen stays, but its bottom row no longer asks for a key that does nothing now.
void ShowGameOver();

}  // namespace ashwicket::web
