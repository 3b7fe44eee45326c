// How a game names itself outside its screen: a title bar, a transcript's first line.
#pragma once

#include <string>

namespace ashwicket {

// The game's name for a title bar. A game with a time limit other than the usual one names the
// limit too, "Ashwicket (time limit: 45 minutes)", where it does not disturb the game's screens.
std::string GameTitle(int limitMinutes);

// "1 minute", "45 minutes".
std::string MinutesInWords(int minutes);

}  // namespace ashwicket
