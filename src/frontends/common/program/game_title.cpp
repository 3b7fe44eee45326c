/*
 * Builds the game's title and minute counts in words; only a time limit other than
 * kDefaultLimitMinutes adds anything to the plain name.
 */
#include "frontends/common/program/game_title.h"

#include "game/game_state.h"

namespace ashwicket {

std::string MinutesInWords(int minutes) {
  return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

std::string GameTitle(int limitMinutes) {
  if (limitMinutes == kDefaultLimitMinutes) return "Ashwicket";
  return "Ashwicket (time limit: " + MinutesInWords(limitMinutes) + ")";
}

}  // namespace ashwicket
