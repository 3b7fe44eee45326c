#include "frontends/plain/plain_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "console/ways_out.h"
#include "frontends/common/cp437_text.h"

namespace ashwicket::plain {

namespace {

// Input the game could never read a line from is said before the game starts.
void CheckInput(int fd) {
  struct stat status {};
  if (fcntl(fd, F_GETFD) == -1 || fstat(fd, &status) != 0) {
    throw std::runtime_error("cannot read standard input: it is closed");
  }
  if (S_ISDIR(status.st_mode)) {
    throw std::runtime_error("cannot read standard input: it is a directory");
  }
}

}  // namespace

PlainBackend::PlainBackend(int inputFd, int outputFd)
    : input_(inputFd),
      inputIsTerminal_(isatty(inputFd) != 0),
      outputFd_(outputFd),
      outputIsTerminal_(isatty(outputFd) != 0) {
  CheckInput(inputFd);
}

void PlainBackend::Sleep(double duration_s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(duration_s));
}

void PlainBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  answers_.PumpInput(queues, timeout_s);
}

bool PlainBackend::Ended() {
  if (!input_.Ended()) return false;
  const int error = input_.Error();
  if (error == 0) return true;
  // A terminal that went away answers with an I/O error: it hung up.
  if (error == EIO && inputIsTerminal_) throw Interrupted{SIGHUP};
  throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(error));
}

std::optional<std::string> PlainBackend::NextLine(double timeout_s) {
  std::optional<std::string> line = input_.Next(timeout_s);
  // The terminal echoed the Enter that ended the line: the cursor is on a fresh line already.
  if (line && inputIsTerminal_) lineEndHeld_ = false;
  return line;
}

void PlainBackend::Write(std::string_view text) {
  if (text.empty()) return;
  std::string utf8 = Cp437ToUtf8(text);
  if (outputIsTerminal_) {
    if (lineEndHeld_) utf8.insert(utf8.begin(), '\n');
    lineEndHeld_ = utf8.back() == '\n';
    if (lineEndHeld_) utf8.pop_back();
  }
  WriteOut(utf8);
}

PlainBackend::~PlainBackend() {
  if (!lineEndHeld_) return;
  // On the way out: a terminal that is gone by now has nobody left to tell.
  while (write(outputFd_, "\n", 1) < 0 && errno == EINTR) {
  }
}

void PlainBackend::WriteOut(std::string_view utf8) {
  std::size_t done = 0;
  while (done < utf8.size()) {
    const ssize_t wrote = write(outputFd_, utf8.data() + done, utf8.size() - done);
    if (wrote >= 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (errno == EPIPE) {
      throw EndedFromOutside{"standard output was closed"};
    } else if (errno == EIO && outputIsTerminal_) {
      throw Interrupted{SIGHUP};  // the terminal is gone: as if it had said so
    } else if (errno != EINTR) {
      throw std::runtime_error(std::string("cannot write to standard output: ") +
                               std::strerror(errno));
    }
  }
}

}  // namespace ashwicket::plain
