// Ashwicket in a Windows console (ashwicket.exe), full screen or (--plain) as plain lines: the
// same program as ashwicket on a terminal, with the console's own calls.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <memory>

#include "frontends/common/program/text_program.h"
#include "frontends/plain/plain_game.h"
#include "frontends/win_console/win_console_backend.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  // The help, the version and the messages end their lines in "\n", as plain play's lines and
  // the transcript do: the same bytes as on Linux, which every Windows reader takes.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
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
