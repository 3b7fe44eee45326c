// Ashwicket in a text terminal, full screen or (--plain) as plain lines.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "console/console.h"
#include "frontends/common/game_title.h"
#include "frontends/common/options.h"
#include "frontends/common/play_to_exit.h"
#include "frontends/common/reflowed_sink.h"
#include "frontends/common/transcript_file.h"
#include "frontends/plain/plain_game.h"
#include "frontends/terminal/startup_errors.h"
#include "frontends/terminal/terminal_backend.h"
#include "play/game_loop.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Terminal, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  if (!options.plain && (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(Program::Terminal),
                 terminal::StartupError(terminal::StartupProblem::NotATerminal).c_str());
    return 1;
  }
  std::optional<TranscriptFile> transcript;
  if (!OpenTranscript(Program::Terminal, options, transcript)) return 2;
  if (options.plain) return plain::PlayPlain(options.limitMinutes, options.width, transcript);

  // The terminal's title is the player's own: the game names itself there only to show an
  // unusual time limit.
  const std::string title =
      options.limitMinutes == kDefaultLimitMinutes ? "" : GameTitle(options.limitMinutes);
  // The backend's destructor gives the terminal back before anything is reported.
  return PlayToExitStatus(Program::Terminal, transcript, [&](TranscriptFile* file) {
    terminal::TerminalBackend backend(title, options.bright);
    Console console(backend);
    GameSinks sinks(options.width);
    if (file != nullptr) sinks.Add(*file);
    RunGame(console, options.limitMinutes, sinks.All());
  });
}
