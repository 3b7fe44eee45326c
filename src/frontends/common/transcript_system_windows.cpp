// The transcript's file on Windows. There are no signals to hold back: a write to a pipe whose
// reader has gone simply fails. The names of the signals a console's control events stand
// for are the ones Linux gives them, so that a transcript ends in the same words everywhere.
#include <io.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "frontends/common/ending_signal_list.h"
#include "frontends/common/transcript_system.h"

namespace ashwicket::transcript_system {

// Binary: the lines end in "\n" as they do on Linux, byte for byte.
std::FILE* OpenForWriting(const std::string& path, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) why = std::strerror(errno);
  return file;
}

int DescriptorOf(std::FILE* file) {
  return _fileno(file);
}

void WithoutBrokenPipeSignal(const std::function<void()>& write) {
  write();
}

bool WriteNow(int fd, const char* bytes, std::size_t length) noexcept {
  while (length > 0) {
    const unsigned piece = length > 0x10000 ? 0x10000u : static_cast<unsigned>(length);
    const int wrote = _write(fd, bytes, piece);
    if (wrote <= 0) return false;
    bytes += wrote;
    length -= static_cast<std::size_t>(wrote);
  }
  return true;
}

std::string SignalName(int signal) {
  const std::optional<EndingSignal> entry = FindEndingSignal(signal);
  return entry ? std::string(entry->name) : std::string();
}

}  // namespace ashwicket::transcript_system
