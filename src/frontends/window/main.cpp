// ashwicket-window: the game in a desktop window.
#include <cstdio>
#include <exception>
#include <optional>

#include "console/console.h"
#include "frontends/common/options.h"
#include "frontends/common/signal_death.h"
#include "frontends/common/transcript_file.h"
#include "frontends/window/signals.h"
#include "frontends/window/window_backend.h"
#include "play/game_loop.h"

namespace {

using namespace ashwicket;

// The game in the window, to its end; the window is closed by the time this returns or throws.
int Play(const Options& options, window::SignalGuard& signals, TranscriptFile* transcript) {
  window::WindowBackend backend(options, signals);
  Console console(backend);
  if (transcript != nullptr) console.AddTextSink(*transcript);
  try {
    RunGame(console, options.limitMinutes);
  } catch (const GameEnded& ended) {
    return ended.status;
  } catch (const window::WindowClosed&) {
    if (transcript != nullptr) transcript->EndedBy("the window was closed");
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Window, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  std::optional<TranscriptFile> transcript;
  if (!OpenTranscript(Program::Window, options, transcript)) return 2;
  window::SignalGuard signals;
  int status = 1;
  try {
    status = Play(options, signals, transcript ? &*transcript : nullptr);
  } catch (const window::Interrupted& interrupted) {
    if (transcript) transcript->EndedBySignal(interrupted.signal);
    CloseTranscript(Program::Window, transcript, 0);
    DieBySignalNow(interrupted.signal);
  } catch (const window::NoDisplay& error) {
    if (transcript) transcript->EndedBy(error.what());
    std::fprintf(stderr, "ashwicket-window: %s\n", error.what());
  } catch (const std::exception& error) {
    if (transcript) transcript->EndedBy(error.what());
    std::fprintf(stderr, "ashwicket-window: internal error: %s\n", error.what());
  }
  return CloseTranscript(Program::Window, transcript, status);
}
