// Standard error muted for a moment. While SDL looks for a display, the libraries it tries
// print their own complaints (libwayland on a missing XDG_RUNTIME_DIR, say); without a display
// the player gets one clear line from us instead. One file per system does the muting.
#pragma once

namespace ashwicket::window {

class StderrMuted {
 public:
  StderrMuted();
  ~StderrMuted();
  StderrMuted(const StderrMuted&) = delete;
  StderrMuted& operator=(const StderrMuted&) = delete;

 private:
  int saved_ = -1;  // standard error as it was, to be put back
};

}  // namespace ashwicket::window
