// The main of both text editions, ashwicket on a terminal and ashwicket.exe in a Windows
// console: the command line, the transcript, plain play or the full-screen game, and the exit
// status, one piece of code, so that the two agree on every option, message and status.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "console/backend.h"
#include "frontends/common/program/options.h"
#include "frontends/common/program/startup_errors.h"
#include "frontends/common/program/transcript_file.h"

namespace ashwicket {

// What differs between the two editions.
struct TextEdition {
  // Whether standard input and output are the terminal (or console) the screen is drawn on.
  std::function<bool()> hasTerminal;
  // Plays in plain lines on standard input and output; returns the exit status.
  std::function<int(int limitMinutes, int width, std::optional<TranscriptFile>& transcript)>
      playPlain;
  // The full-screen backend, which gives the terminal back in its destructor. It may throw
  // std::runtime_error, with a one-line message, when it cannot start.
  std::function<std::unique_ptr<Backend>(const Options& options, TranscriptFile* transcript)>
      openScreen;
};

// The whole program; returns the exit status.
int RunTextProgram(int argc, char** argv, const TextEdition& edition);

}  // namespace ashwicket
