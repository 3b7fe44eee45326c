// `ashwicket --plain`: the whole game on standard input and output as plain lines, for screen
// readers, braille displays, slow links and scripts.
#pragma once

#include <optional>

#include "frontends/common/program/transcript_file.h"

namespace ashwicket::plain {

// Plays on standard input and output, the text also going to the transcript if there is one
// (both re-flowed at `width` columns, unless it is 0), and closes the transcript. When the lines
// run out, the game ends the way the quit words end it ("Press any key to continue", then status
// 0). Returns the exit status.
int PlayPlain(int limitMinutes, int width, std::optional<TranscriptFile>& transcript);

}  // namespace ashwicket::plain
