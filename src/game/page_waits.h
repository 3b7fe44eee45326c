// The two ways a page waits for the player, and how the game leaves.
#pragma once

#include "console/console.h"

namespace ashwicket {

// Leaves the game by unwinding to main, which lets the front-end clean up in its destructor
// before the process ends with this status.
struct GameEnded {
  int status = 0;
};

// Waits for a key and throws it away; a key typed ahead ends the wait at once.
void WaitForNextKey(Console& console);
// Throws away the keys typed ahead, then waits for a fresh one.
void WaitForKey(Console& console);
// Throws away the characters typed ahead.
void DiscardWaitingCharacters(Console& console);

}  // namespace ashwicket
