// Muting standard error where it is a file descriptor among others: /dev/null in its place.
#include "frontends/window/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace ashwicket::window {

StderrMuted::StderrMuted() : saved_(dup(STDERR_FILENO)) {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) close(null);
}

StderrMuted::~StderrMuted() {
  if (saved_ < 0) return;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace ashwicket::window
