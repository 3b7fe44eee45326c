// How the game waits for a key: a page, and the last key of the program; and the line with
// which a page asks for its key.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/ways_out.h"

namespace ashwicket {

// The key line of the look, inventory and help pages.
inline constexpr std::string_view kPressAnyKey = "PRESS ANY KEY...";

// How a key line ends: as a line, or where its text stops (on the bottom row, which a line end
// would blank).
enum class KeyLineEnd { LineEnd, None };

// Prints a page's own line asking for a key, marked as such: a listener is not told a second
// time that the page waits.
void PrintKeyLine(Console& console, std::string_view text = kPressAnyKey,
                  KeyLineEnd end = KeyLineEnd::LineEnd);

// Waits for a key and throws it away; a key typed ahead ends the wait at once.
void WaitForNextKey(Console& console, Wait wait = Wait::Key);
// Throws away the keys typed ahead, then waits for a fresh one.
void WaitForKey(Console& console, Wait wait = Wait::Key);
// Throws away the characters typed ahead.
void DiscardWaitingCharacters(Console& console);

}  // namespace ashwicket
