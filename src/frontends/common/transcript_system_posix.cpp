// The transcript's file on a POSIX system.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontends/common/transcript_system.h"

namespace ashwicket::transcript_system {

namespace {

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of raising
// SIGPIPE: the full-screen game takes a SIGPIPE sent with kill(1) as a request to end, and must
// not take the transcript's reader leaving for one. The signal the write raises is held back
// and taken away again.
class SigpipeHeldBack {
 public:
  SigpipeHeldBack() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeldBack() {
    if (!alreadyPending_) {
      const timespec none{};
      while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeldBack(const SigpipeHeldBack&) = delete;
  SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool alreadyPending_ = false;  // sent from outside before we wrote: not ours to take
};

}  // namespace

// Opened without waiting for a reader: a pipe that nobody reads would hold the game up before
// it starts, with nothing said.
std::FILE* OpenForWriting(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = errno == ENXIO ? "it is a pipe that nothing reads (start its reader first)"
                         : std::strerror(errno);
    return nullptr;
  }
  // From here on a write waits for a slow reader, as it would for any file.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    why = std::strerror(errno);
    close(fd);
  }
  return file;
}

int DescriptorOf(std::FILE* file) {
  return fileno(file);
}

void WithoutBrokenPipeSignal(const std::function<void()>& write) {
  const SigpipeHeldBack held;
  write();
}

bool WriteNow(int fd, const char* bytes, std::size_t length) noexcept {
  while (length > 0) {
    const ssize_t wrote = write(fd, bytes, length);
    if (wrote <= 0) return false;
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
  }
  return true;
}

std::string SignalName(int signal) {
  const char* name = strsignal(signal);
  return name != nullptr ? name : "";
}

}  // namespace ashwicket::transcript_system
