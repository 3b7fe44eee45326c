// The game's entry point for every front-end.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/page_waits.h"

namespace ashwicket {

// Start-up: the opening story page, a key, and the time limit starts.
void StartUp(Game& game, int limitMinutes = kDefaultLimitMinutes);
// One turn: the turn screen, the room text, a command read and run.
void PlayTurn(Game& game);

// Start-up, then the turn loop. Never returns: the game ends by throwing GameEnded.
[[noreturn]] void RunGame(Console& console, int limitMinutes = kDefaultLimitMinutes);

}  // namespace ashwicket
