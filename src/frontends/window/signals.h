// Interrupt, terminate and hang-up for the window version.
//
// Until the window is open there is nothing to put back, so these signals end the process at
// once; that also covers a display server that accepts the connection and never answers, where
// SDL and Xlib would wait forever. Once the window is open the handler only notes the signal:
// SDL's wait returns early when a signal comes in, the backend throws Interrupted, the window
// closes on the way out and main ends the process by the same signal.
#pragma once

namespace ashwicket::window {

// Thrown out of the backend's waits when a signal asks the process to end.
struct Interrupted {
  int signal = 0;
};

// Installs the handlers for its lifetime (a signal the process was started to ignore stays
// ignored) and restores the previous ones after. One at a time.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // From now on a signal is noted for Take, not acted on; a second one still ends the process
  // at once, for a game that does not get round to the first.
  void Defer();
  // The signal that came in since Defer, or 0.
  int Take() const;
};

}  // namespace ashwicket::window
