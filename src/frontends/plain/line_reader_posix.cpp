// Reading standard input on a POSIX system: poll for the time the game allows, then read what
// is there.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "frontends/plain/line_reader.h"

namespace ashwicket::plain {

void LineReader::ReadSome(double timeout_s) {
  pollfd input{fd_, POLLIN, 0};
  const int timeout_ms = static_cast<int>(std::ceil(timeout_s * 1000.0));
  const int ready = poll(&input, 1, timeout_ms);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return;
  if (ready < 0) return Fail(errno);
  if ((input.revents & POLLNVAL) != 0) return Fail(EBADF);
  char chunk[2 * kMaxLineBytes];  // a whole line of the longest kind and its end, in one read
  const ssize_t got = read(fd_, chunk, sizeof chunk);
  if (got > 0) {
    Feed(std::string_view(chunk, static_cast<std::size_t>(got)));
  } else if (got == 0) {
    ended_ = true;
  } else if (errno != EINTR && errno != EAGAIN) {
    Fail(errno);
  }
}

}  // namespace ashwicket::plain
