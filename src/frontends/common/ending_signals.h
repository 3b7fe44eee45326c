// The signals that end a game (ending_signal_list.h) for the front-ends with no terminal to
// give back: plain play, and the window; and on Windows also the console edition, whose control
// events (Ctrl-C, Ctrl-Break, the close button, log-off, shut-down) stand for those signals
// (ending_signals_windows.h). One implementation per platform.
//
// At first such a signal ends the process at once, the transcript's last line written first
// with async-signal-safe calls only. That covers plain play, which has nothing to put back, and
// the window until it is open, also where SDL and Xlib wait forever for a display server that
// accepts the connection and never answers. Once Defer is called the handler only notes the
// signal: SDL's wait returns early when a signal comes in, the window's backend throws
// EndedFromOutside, the window closes on the way out and PlayToExitStatus ends the process by it.
#pragma once

#include "frontends/common/transcript_file.h"

namespace ashwicket {

// Installs the handlers for its lifetime (a signal the process was started to ignore stays
// ignored) and restores the previous ones after. One at a time; the transcript, if any, must
// outlive it.
class EndingSignals {
 public:
  explicit EndingSignals(const TranscriptFile* transcript);
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // From now on a signal is noted for Take, not acted on; a second one still ends the process
  // at once, for a game that does not get round to the first.
  void Defer();
  // The signal that came in since Defer, or 0.
  int Take() const;
};

}  // namespace ashwicket
