// Ashwicket in a text terminal, full screen or (--plain) as plain lines.
#include <unistd.h>

#include <memory>
#include <string>

#include "frontends/common/program/game_title.h"
#include "frontends/common/program/text_program.h"
#include "frontends/plain/plain_game.h"
#include "frontends/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const TextEdition terminal{
      .hasTerminal = [] { return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0; },
      .playPlain = plain::PlayPlain,
      .openScreen = [](const Options& options, TranscriptFile*) -> std::unique_ptr<Backend> {
        // The terminal's title is the player's own: the game names itself there only to show
        // an unusual time limit.
        const std::string title =
            options.limitMinutes == kDefaultLimitMinutes ? "" : GameTitle(options.limitMinutes);
        return std::make_unique<terminal::TerminalBackend>(title, options.bright);
      },
  };
  return RunTextProgram(argc, argv, terminal);
}
