#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/ways_out.h"
#include "frontends/plain/standard_streams.h"

namespace ashwicket::plain {

StandardStreams::StandardStreams() {
  restoreCodePage_.reset();  // a terminal's character set is the player's, and UTF-8 anyway
  // A closed standard output shows as EPIPE from write, not as a signal that kills us.
  std::signal(SIGPIPE, SIG_IGN);
}

StandardStreams::~StandardStreams() = default;

bool IsTerminal(int fd) {
  return isatty(fd) != 0;
}

bool SignalsWakeTheWaits() {
  return true;
}

void CheckInput(int fd) {
  struct stat status {};
  if (fcntl(fd, F_GETFD) == -1 || fstat(fd, &status) != 0) {
    throw std::runtime_error("cannot read standard input: it is closed");
  }
  if (S_ISDIR(status.st_mode)) {
    throw std::runtime_error("cannot read standard input: it is a directory");
  }
}

void WriteAll(int fd, bool isTerminal, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno == EPIPE) {
      throw EndedFromOutside{.how = "standard output was closed"};
    } else if (errno == EIO && isTerminal) {
      throw EndedFromOutside{.signal = SIGHUP};  // the terminal is gone: as if it had said so
    } else if (errno != EINTR) {
      throw std::runtime_error(std::string("cannot write to standard output: ") +
                               std::strerror(errno));
    }
  }
}

}  // namespace ashwicket::plain
