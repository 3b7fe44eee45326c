// The command step: the prompt, the timed reader with its live countdown, and the time limit.
#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"
#include "play/line_input.h"

namespace ashwicket {

// Prints the prompt, reads a line and stores it normalised in game.state.command: typed, or
// whole from `lines` for a front-end that reads lines. Does not return when the time runs out:
// the death page ends the game.
void ReadCommand(Game& game, LineInput* lines = nullptr);

// Letters to capitals, then the spaces at both ends removed; inner spaces stay as typed.
std::string NormaliseCommand(std::string_view line);

}  // namespace ashwicket
