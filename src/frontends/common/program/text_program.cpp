/*
 * Runs the text program. It reads the command line, refuses full-screen play without a terminal
 * and opens any transcript. It then hands off either to the edition's plain play or to the
 * full-screen game, run under PlayToExitStatus.
 */
#include "frontends/common/program/text_program.h"

#include <cstdio>

#include "console/console.h"
#include "frontends/common/kept/kept_game_file.h"
#include "frontends/common/paragraphs/reflowed_sink.h"
#include "frontends/common/program/play_to_exit.h"
#include "play/game_loop.h"

namespace ashwicket {

int RunTextProgram(int argc, char** argv, const TextEdition& edition) {
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Text, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  // Checked only for full-screen play: --plain needs no terminal, so it skips this refusal and its
  // status 1.
  if (!options.plain && !edition.hasTerminal()) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(Program::Text),
                 StartupError(StartupProblem::NotATerminal).c_str());
    return 1;
  }
  std::optional<TranscriptFile> transcript;
  if (!OpenTranscript(Program::Text, options, transcript)) return 2;
  // Plain play gets the transcript itself, and its status is returned as it is, without going
  // through PlayToExitStatus.
  if (options.plain) return edition.playPlain(options.limitMinutes, options.width, transcript);

  // The backend's destructor gives the terminal back before anything is reported.
  return PlayToExitStatus(Program::Text, transcript, [&](TranscriptFile* file) {
    const std::unique_ptr<Backend> backend = edition.openScreen(options, file);
    Console console(*backend);
    GameSinks sinks(options.width);
    if (file != nullptr) sinks.Add(*file);
    KeptGameFile kept;
    RunGame(console, options.limitMinutes, sinks.All(), nullptr, &kept);
  });
}

}  // namespace ashwicket
