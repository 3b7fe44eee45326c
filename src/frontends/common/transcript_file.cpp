#include "frontends/common/transcript_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "frontends/common/cp437_text.h"
#include "frontends/common/game_title.h"

namespace ashwicket {

namespace {

std::runtime_error CannotWrite(const std::string& path, const std::string& why) {
  return std::runtime_error("cannot write the transcript '" + path + "': " + why);
}

// Opened without waiting for a reader: a pipe that nobody reads would hold the game up before
// it starts, with nothing said.
std::FILE* OpenForWriting(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ENXIO) {
    throw CannotWrite(path, "it is a pipe that nothing reads (start its reader first)");
  }
  if (fd < 0) throw CannotWrite(path, std::strerror(errno));
  // From here on a write waits for a slow reader, as it would for any file.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    throw CannotWrite(path, std::strerror(error));
  }
  return file;
}

// While it lives, a write to a pipe whose reader has gone fails with EPIPE, to be reported
// with the other write errors, instead of raising SIGPIPE: the full-screen game takes a SIGPIPE
// sent with kill(1) as a request to end, and must not take the transcript's reader leaving for
// one. The signal the write raises is held back and taken away again.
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

std::string EndingLine(std::string_view how) {
  return "The game ended: " + std::string(how) + ".\n";
}

std::string StoppedBy(int signal) {
  const char* description = strsignal(signal);
  return "stopped by signal " + std::to_string(signal) +
         (description != nullptr ? " (" + std::string(description) + ")" : "");
}

}  // namespace

TranscriptFile::TranscriptFile(const std::string& path, int limitMinutes)
    : path_(path), file_(OpenForWriting(path), &std::fclose), fd_(fileno(file_.get())) {
  if (limitMinutes != kDefaultLimitMinutes)
    Write("Time limit: " + MinutesInWords(limitMinutes) + ".\n");
}

void TranscriptFile::Write(std::string_view text) {
  if (text.empty() || !failure_.empty()) return;
  const std::string utf8 = Cp437ToUtf8(text);
  const SigpipeHeldBack held;
  if (std::fwrite(utf8.data(), 1, utf8.size(), file_.get()) != utf8.size()) {
    failure_ = std::strerror(errno);
  }
  Flush();
  lineOpen_ = text.back() != '\n';
}

void TranscriptFile::EndedBy(std::string_view how) {
  if (lineOpen_) Write("\n");
  Write(EndingLine(how));
}

void TranscriptFile::EndedBySignal(int signal) {
  EndedBy(StoppedBy(signal));
}

std::string TranscriptFile::SignalEndingLine(int signal) {
  return EndingLine(StoppedBy(signal));
}

void TranscriptFile::WriteLastLineNow(const char* line, std::size_t length) const noexcept {
  if (!failure_.empty()) return;
  // Write passes everything on at once, so nothing of the game's waits in the buffer.
  if (lineOpen_.load() && write(fd_, "\n", 1) != 1) return;
  while (length > 0) {
    const ssize_t wrote = write(fd_, line, length);
    if (wrote <= 0) return;
    line += wrote;
    length -= static_cast<std::size_t>(wrote);
  }
}

std::string TranscriptFile::Close() {
  const SigpipeHeldBack held;
  Flush();
  errno = 0;
  if (std::fclose(file_.release()) != 0 && failure_.empty()) {
    failure_ = std::strerror(errno != 0 ? errno : EIO);
  }
  return failure_;
}

void TranscriptFile::Flush() {
  if (!failure_.empty()) return;
  const SigpipeHeldBack held;
  if (std::fflush(file_.get()) != 0) failure_ = std::strerror(errno);
}

bool OpenTranscript(Program program, const Options& options,
                    std::optional<TranscriptFile>& transcript) {
  if (options.transcript.empty()) return true;
  try {
    transcript.emplace(options.transcript, options.limitMinutes);
    return true;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(program), error.what());
    return false;
  }
}

int CloseTranscript(Program program, std::optional<TranscriptFile>& transcript, int status) {
  if (!transcript) return status;
  const std::string failure = transcript->Close();
  if (failure.empty()) {
    transcript.reset();
    return status;
  }
  std::fprintf(stderr, "%s: the transcript '%s' is not complete: %s\n", ProgramName(program),
               transcript->Path().c_str(), failure.c_str());
  transcript.reset();
  return 1;
}

}  // namespace ashwicket
