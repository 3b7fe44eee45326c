/*
 * Splits incoming bytes into lines. Feed appends at most kMaxLineBytes of each line to buffer_ and
 * marks each line's end with '\n'. TakeLine hands the lines out from the front. Next serves held
 * lines before reading.
 */
#include "frontends/plain/line_reader.h"

namespace ashwicket::plain {

std::optional<std::string> LineReader::Next(double timeout_s) {
  if (auto line = TakeLine()) return line;
  // Reads only when nothing whole is held, and never after the end or without a descriptor.
  if (!ended_ && fd_ >= 0) ReadSome(timeout_s);
  return TakeLine();
}

void LineReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!dropping_) {
      // The room left for the unfinished line; e.g. with 4000 bytes of it held, only 96 more are
      // kept.
      const std::size_t room = kMaxLineBytes - (buffer_.size() - lineStart_);
      buffer_.append(piece.substr(0, room));
      if (piece.size() >= room) {
        // The line is full: it ends here, and the rest of it is dropped as it comes.
        EndLine();
        // The rest is dropped only when no '\n' came in this piece; a cut line whose end did
        // arrive drops nothing more.
        dropping_ = end == std::string_view::npos;
      } else if (end != std::string_view::npos) {
        EndLine();
      }
    } else if (end != std::string_view::npos) {
      dropping_ = false;
    }
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
  }
}

void LineReader::EndLine() {
  buffer_ += '\n';
  lineStart_ = buffer_.size();
}

std::optional<std::string> LineReader::TakeLine() {
  const auto end = buffer_.find('\n');
  if (end == std::string::npos) {
    // A line without an end counts only once input has ended.
    if (!ended_ || buffer_.empty()) return std::nullopt;
    std::string last = std::move(buffer_);
    buffer_.clear();
    lineStart_ = 0;
    return last;
  }
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  // lineStart_ moves back by the erased bytes and stays on the unfinished line.
  lineStart_ -= end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A read error also ends input: Ended turns true once the held lines are taken.
void LineReader::Fail(int error) {
  ended_ = true;
  error_ = error;
}

}  // namespace ashwicket::plain
