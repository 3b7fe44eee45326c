// ashwicket-window: the game in a desktop window.
//
// On Windows SDL's main (SDL_main.h, SDL2main) starts the program, so that main gets its
// arguments in UTF-8 whatever the system's code page; elsewhere main is main.
#include <SDL_main.h>

#include <optional>

#include "console/console.h"
#include "frontends/common/kept/kept_game_file.h"
#include "frontends/common/paragraphs/reflowed_sink.h"
#include "frontends/common/program/ending_signals.h"
#include "frontends/common/program/options.h"
#include "frontends/common/program/play_to_exit.h"
#include "frontends/common/program/transcript_file.h"
#include "frontends/window/process_setup.h"
#include "frontends/window/window_backend.h"
#include "play/game_loop.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  window::SetUpProcess();
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Window, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  std::optional<TranscriptFile> transcript;
  if (!OpenTranscript(Program::Window, options, transcript)) return 2;
  // The window is closed, and the signals are ours again, by the time the game's end is
  // reported.
  return PlayToExitStatus(Program::Window, transcript, [&](TranscriptFile* file) {
    EndingSignals signals(file);
    window::WindowBackend backend(options, signals);
    Console console(backend);
    GameSinks sinks(options.width);
    if (file != nullptr) sinks.Add(*file);
    KeptGameFile kept;
    RunGame(console, options.limitMinutes, sinks.All(), nullptr, &kept);
  });
}
