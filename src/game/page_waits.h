// How the game waits for a key: a page, and the last key of the program.
#pragma once

#include "console/console.h"
#include "console/ways_out.h"

namespace ashwicket {

// Waits for a key and throws it away; a key typed ahead ends the wait at once.
void WaitForNextKey(Console& console, Wait wait = Wait::Key);
// Throws away the keys typed ahead, then waits for a fresh one.
void WaitForKey(Console& console, Wait wait = Wait::Key);
// Throws away the characters typed ahead.
void DiscardWaitingCharacters(Console& console);

}  // namespace ashwicket
