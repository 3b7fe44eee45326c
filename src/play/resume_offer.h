// The start of a game when an earlier one was interrupted: the player is told how much time it
// has left and asked, before the opening story, whether to resume it.
#pragma once

#include "game/game_state.h"
#include "game/kept_game.h"

namespace ashwicket {

// The offer page and its answer: Y (true) or N (false); any other key asks again.
bool OfferToResume(Console& console, const KeptGame& kept);
// The kept game goes on: its room, what it carried, its limit, and the clock running from the
// time it had left (the time away is not counted). A line says so for the plain text's readers.
void ResumeGame(Game& game, const KeptGame& kept);

}  // namespace ashwicket
