/*
 * Builds the backend, then the console on it, then the game on the console, in the header's member
 * order, so each reference points at a member already built. Run and StartPlaying drive the game,
 * and Row and Rows read back the headless screen as text.
 */
#include "support/game_runner.h"

namespace ashwicket::testing {

GameHarness::GameHarness(double startOfDay_s)
    : backend(startOfDay_s), console(backend), game{GameState{}, console} {}

RunOutcome GameHarness::Run(int limitMinutes) {
  return RunPiece([limitMinutes](Game& g) { RunGame(g.console, limitMinutes); });
}

void GameHarness::StartPlaying(int room) {
  NewGame(game);
  game.state.currentRoom = room;
  StartTheClock(game);
}

std::string GameHarness::Row(int row) const {
  std::string text = console.Screen().RowText(row);
  // An all-blank row gives npos, and npos + 1 wraps to 0, so the whole row is erased and an empty
  // string comes back.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string GameHarness::Rows(int first, int last) const {
  std::string text;
  for (int row = first; row <= last; ++row) {
    if (row > first) text += '\n';
    text += Row(row);
  }
  return text;
}

}  // namespace ashwicket::testing
