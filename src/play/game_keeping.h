// Keeping the game in progress (game/kept_games.h): after every turn, at once when something
// outside ends it, and no more once it has ended by itself.
#pragma once

#include "game/game_state.h"
#include "game/kept_game.h"

namespace ashwicket {

// The game as it stands, with the time left now.
KeptGame KeptRecord(Game& game);
// Keeps the game as it stands, if it is kept at all; a game with no time left is dropped, as
// the next prompt would end it.
void KeepGame(Game& game);
// The game has ended by itself (the quit words, the accusation, the time): nothing is left to
// resume, and nothing is kept from now on.
void GameOver(Game& game);

}  // namespace ashwicket
