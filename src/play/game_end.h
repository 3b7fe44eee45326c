// Every way a game ends, in one place: the accusation and its closing pages, the time running
// out at the prompt, the quit words, the end of a front-end's input, and the last key that
// closes the program.
#pragma once

#include "game/game_state.h"

namespace ashwicket {

// The game ended on its own pages (or its time ran out), with this status: thrown from the end
// of the game and unwound to the front-end's main (PlayToExitStatus, as for the ways out of a
// backend's waits, console/ways_out.h).
struct GameEnded {
  int status = 0;
};

// The accusation at the desk: the two closing pages, then the last key.
[[noreturn]] void PresentEvidence(Game& game);
// The time ran out while the reader waited: the death page, then the last key.
[[noreturn]] void TimeRanOut(Console& console);
// The front-end will give no more input: the game ends as the quit words end it.
[[noreturn]] void InputRanOut(Console& console);
// "Press any key to continue" on the bottom row, a key, and the program ends with status 0.
[[noreturn]] void EndGame(Console& console);

}  // namespace ashwicket
