// Ashwicket in a text terminal, full screen or (--plain) as plain lines.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "console/console.h"
#include "frontends/common/game_title.h"
#include "frontends/common/options.h"
#include "frontends/common/signal_death.h"
#include "frontends/common/transcript_file.h"
#include "frontends/plain/plain_game.h"
#include "frontends/terminal/signals.h"
#include "frontends/terminal/terminal_backend.h"
#include "play/game_loop.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Terminal, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  if (!options.plain && (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)) {
    std::fputs("ashwicket: standard input and output must both be a terminal\n", stderr);
    return 1;
  }
  std::optional<TranscriptFile> transcript;
  if (!OpenTranscript(Program::Terminal, options, transcript)) return 2;
  if (options.plain) {
    const int status = plain::PlayPlain(options.limitMinutes, transcript ? &*transcript : nullptr);
    return CloseTranscript(Program::Terminal, transcript, status);
  }

  // Every way out of the try block goes through the backend's destructor first, which gives
  // the terminal back; only then do we report, or die of the signal that stopped us.
  int status = 0;
  int signal = 0;
  std::string error;
  // The terminal's title is the player's own: the game names itself there only to show an
  // unusual time limit.
  const std::string title =
      options.limitMinutes == kDefaultLimitMinutes ? "" : GameTitle(options.limitMinutes);
  try {
    terminal::TerminalBackend backend(title, options.bright);
    Console console(backend);
    if (transcript) console.AddTextSink(*transcript);
    RunGame(console, options.limitMinutes);
  } catch (const GameEnded& ended) {
    status = ended.status;
  } catch (const terminal::Interrupted& interrupted) {
    signal = interrupted.signal;
  } catch (const std::exception& exception) {
    error = exception.what();
  } catch (...) {
    error = "unexpected error";
  }
  if (signal != 0) {
    if (transcript) transcript->EndedBySignal(signal);
    CloseTranscript(Program::Terminal, transcript, 0);
    DieBySignalNow(signal);
  }
  if (!error.empty()) {
    if (transcript) transcript->EndedBy(error);
    std::fprintf(stderr, "ashwicket: %s\n", error.c_str());
    status = 1;
  }
  return CloseTranscript(Program::Terminal, transcript, status);
}
