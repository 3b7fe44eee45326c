// Muting standard error on Windows: the C runtime's descriptor 2 pointed at NUL for a moment.
#include "frontends/window/quiet_stderr.h"

#include <fcntl.h>
#include <io.h>

namespace ashwicket::window {

namespace {
constexpr int kStderr = 2;
}

StderrMuted::StderrMuted() : saved_(_dup(kStderr)) {
  const int null = _open("NUL", _O_WRONLY | _O_NOINHERIT);
  if (saved_ >= 0 && null >= 0) _dup2(null, kStderr);
  if (null >= 0) _close(null);
}

StderrMuted::~StderrMuted() {
  if (saved_ < 0) return;
  _dup2(saved_, kStderr);
  _close(saved_);
}

}  // namespace ashwicket::window
