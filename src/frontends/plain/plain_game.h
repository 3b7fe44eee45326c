// `ashwicket --plain`: the whole game on standard input and output as plain lines, for screen
// readers, braille displays, slow links and scripts.
#pragma once

#include <span>

#include "console/console.h"
#include "console/text_sink.h"

namespace ashwicket::plain {

// The game for a player who answers in lines: when the lines run out, it ends the way the quit
// words end it ("Press any key to continue", then status 0). Ends by throwing GameEnded.
[[noreturn]] void RunLineGame(Console& console, int limitMinutes);

// Plays on standard input and output, the text also going to `alsoTo` (a transcript, say).
// Returns the exit status.
int PlayPlain(int limitMinutes, std::span<TextSink* const> alsoTo = {});

}  // namespace ashwicket::plain
