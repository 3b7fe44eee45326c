// Lines from a file descriptor (standard input: a terminal, a pipe or a file), read without
// blocking longer than the caller allows.
#pragma once

#include <optional>
#include <string>

namespace ashwicket::plain {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // The next whole line without its line end (nor a carriage return before it), if one is
  // there or arrives within timeout_s. At the end of input an unfinished last line counts.
  std::optional<std::string> Next(double timeout_s);
  // The input has ended (or cannot be read any more) and every line has been taken.
  bool Ended() const { return ended_ && buffer_.empty(); }

 private:
  std::optional<std::string> TakeLine();
  void ReadSome(double timeout_s);

  int fd_;
  std::string buffer_;
  bool ended_ = false;
};

}  // namespace ashwicket::plain
