// The window's process on POSIX systems.
#include "frontends/window/process_setup.h"

#include <csignal>

namespace ashwicket::window {

void SetUpProcess() {
  // A display whose connection is gone shows as EPIPE to Xlib, which then ends the game in our
  // words (x11_window.h), not as a silent death.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace ashwicket::window
