// `ashwicket --plain`: the whole game on standard input and output as plain lines, for screen
// readers, braille displays, slow links and scripts.
#pragma once

#include <optional>

#include "console/console.h"
#include "frontends/common/transcript_file.h"

namespace ashwicket::plain {

// The game for a player who answers in lines: when the lines run out, it ends the way the quit
// words end it ("Press any key to continue", then status 0). Ends by throwing GameEnded.
[[noreturn]] void RunLineGame(Console& console, int limitMinutes);

// Plays on standard input and output, the text also going to the transcript if there is one,
// and closes the transcript. Returns the exit status.
int PlayPlain(int limitMinutes, std::optional<TranscriptFile>& transcript);

}  // namespace ashwicket::plain
