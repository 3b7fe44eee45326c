// Ashwicket in a text terminal, full screen or (--plain) as plain lines.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/console.h"
#include "frontends/common/options.h"
#include "frontends/plain/plain_game.h"
#include "frontends/terminal/signals.h"
#include "frontends/terminal/terminal_backend.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Terminal, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  if (options.plain) return plain::PlayPlain(options.limitMinutes);
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("ashwicket: standard input and output must both be a terminal\n", stderr);
    return 1;
  }

  // Every way out of the try block goes through the backend's destructor first, which gives
  // the terminal back; only then do we report, or die of the signal that stopped us.
  int status = 0;
  int signal = 0;
  std::string error;
  try {
    terminal::TerminalBackend backend;
    Console console(backend);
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
  if (signal != 0) terminal::DieBySignal(signal);
  if (!error.empty()) {
    std::fprintf(stderr, "ashwicket: %s\n", error.c_str());
    return 1;
  }
  return status;
}
