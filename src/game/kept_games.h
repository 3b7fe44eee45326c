// Where a game in progress is kept between runs of the program, as the game sees it: one kept
// game at most, offered at the start, kept after every turn and when the game is ended from
// outside, dropped when the game ends by itself. Each front-end brings its own (a file in the
// player's state folder, the page's storage); a game given none keeps nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/kept_game.h"

namespace ashwicket {

class KeptGames {
 public:
  virtual ~KeptGames() = default;

  // The game kept by an earlier run, if there is one to offer.
  virtual std::optional<KeptGame> Offered() = 0;
  // Keeps this game in place of the one kept before. Never throws: a game that cannot be kept
  // plays on.
  virtual void Keep(const KeptGame& game) = 0;
  // There is nothing to resume any more.
  virtual void Drop() = 0;
  // What the player is told at the start about keeping games, one line each: a kept game that
  // could not be read, a game that cannot be kept.
  virtual std::vector<std::string> Notices() const = 0;
};

}  // namespace ashwicket
