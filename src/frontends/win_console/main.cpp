// Ashwicket in a Windows console (ashwicket.exe), full screen or (--plain) as plain lines: the
// same program as ashwicket on a terminal, with the console's own calls.
#include <windows.h>

#include <memory>

#include "frontends/common/text_program.h"
#include "frontends/plain/plain_game.h"
#include "frontends/win_console/win_console_backend.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const TextEdition console{
      // Redirected, the handles are files or pipes and every console call fails.
      .hasTerminal =
          [] {
            DWORD mode = 0;
            return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0 &&
                   GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
          },
      .playPlain = plain::PlayPlain,
      .openScreen = [](const Options& options,
                       TranscriptFile* transcript) -> std::unique_ptr<Backend> {
        return std::make_unique<win_console::WinConsoleBackend>(options, transcript);
      },
  };
  return RunTextProgram(argc, argv, console);
}
