// What differs between platforms, and nothing more: the clock, sleeping, taking keys (or, for
// a front-end that reads whole lines, lines) from the system, waiting for them, and showing a
// frame. Cleaning up is the destructor's job.
#pragma once

#include <optional>
#include <string>

#include "console/console_observer.h"
#include "console/key_queues.h"
#include "console/screen_buffer.h"
#include "console/ways_out.h"

namespace ashwicket {

class Backend {
 public:
  virtual ~Backend() = default;

  // A monotonic clock in seconds, any origin; never jumps with the system time.
  virtual double MonotonicSeconds() = 0;
  // Local time of day, in seconds since midnight, at the moment the program started.
  virtual double SecondsSinceMidnightAtStart() = 0;

  virtual void Sleep(double duration_s) = 0;

  // Moves the key presses and releases the system has for us into the queues. Waits up to
  // timeout_s for the first one to arrive; returns at once when timeout_s is 0.
  virtual void PumpInput(KeyQueues& queues, double timeout_s) = 0;

  // Shows this frame until the next one.
  virtual void Show(const ScreenBuffer& screen) = 0;

  // What the game waits for from now on, for a front-end whose input depends on it.
  virtual void WaitsFor(Wait) {}
  // A front-end that reads whole lines hands over the next one here, in code page 437,
  // while the reader waits for a line (from the wait that begins it until it has one); others
  // never have one. May throw InputEnded.
  virtual std::optional<std::string> TakeLine() { return std::nullopt; }
  // ... and already has the reader's next line: the carried line, one typed while a page
  // waited, which left the page and stays to be the next command.
  virtual bool CarriesLine() const { return false; }
};

}  // namespace ashwicket
