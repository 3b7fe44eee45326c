/*
 * Saves or discards the game in progress through game.kept, which GameOver sets to null, so every
 * KeepGame call after it does nothing.
 */
#include "play/game_keeping.h"

#include <cmath>

#include "game/kept_games.h"

namespace ashwicket {

KeptGame KeptRecord(Game& game) {
  const double left_s = game.state.deadline - game.console.ReadClock();
  // Example: 12.3456 s left is kept as 12346 ms, and a 1800 s limit as 30 minutes.
  return KeptGame{game.state.currentRoom, game.state.carried,
                  static_cast<std::int64_t>(std::round(left_s * 1000.0)),
                  static_cast<int>(std::lround(game.state.timeLimit_s / 60.0))};
}

void KeepGame(Game& game) {
  if (game.kept == nullptr) return;
  const KeptGame record = KeptRecord(game);
  if (record.left_ms > 0) {
    game.kept->Keep(record);
  } else {
    game.kept->Drop();
  }
}

void GameOver(Game& game) {
  if (game.kept == nullptr) return;
  game.kept->Drop();
  game.kept = nullptr;
}

}  // namespace ashwicket
