// ashwicket-window: the game in a desktop window.
#include <cstdio>
#include <exception>

#include "console/console.h"
#include "frontends/common/options.h"
#include "frontends/window/signals.h"
#include "frontends/window/window_backend.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  using namespace ashwicket;
  const ParsedCommandLine commandLine = ReadCommandLine(Program::Window, argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;
  const Options& options = commandLine.options;
  window::SignalGuard signals;
  try {
    window::WindowBackend backend(options, signals);
    Console console(backend);
    try {
      RunGame(console, options.limitMinutes);
    } catch (const GameEnded& ended) {
      return ended.status;  // the backend closes the window on the way out
    } catch (const window::WindowClosed&) {
      return 0;
    }
  } catch (const window::Interrupted& interrupted) {
    window::DieBySignal(interrupted.signal);  // the window is closed by now
  } catch (const window::NoDisplay& error) {
    std::fprintf(stderr, "ashwicket-window: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ashwicket-window: internal error: %s\n", error.what());
    return 1;
  }
}
