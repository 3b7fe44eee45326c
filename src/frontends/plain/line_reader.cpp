#include "frontends/plain/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace ashwicket::plain {

std::optional<std::string> LineReader::Next(double timeout_s) {
  if (auto line = TakeLine()) return line;
  if (!ended_) ReadSome(timeout_s);
  return TakeLine();
}

std::optional<std::string> LineReader::TakeLine() {
  const auto end = buffer_.find('\n');
  if (end == std::string::npos) {
    if (!ended_ || buffer_.empty()) return std::nullopt;
    std::string last = std::move(buffer_);
    buffer_.clear();
    return last;
  }
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void LineReader::ReadSome(double timeout_s) {
  pollfd input{fd_, POLLIN, 0};
  const int timeout_ms = static_cast<int>(std::ceil(timeout_s * 1000.0));
  const int ready = poll(&input, 1, timeout_ms);
  if (ready == 0 || (ready < 0 && errno == EINTR)) return;
  if (ready < 0) {
    ended_ = true;
    return;
  }
  char chunk[4096];
  const ssize_t got = read(fd_, chunk, sizeof chunk);
  if (got > 0) {
    buffer_.append(chunk, static_cast<std::size_t>(got));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;  // the end, or an input that can no longer be read: the same to the game
  }
}

}  // namespace ashwicket::plain
