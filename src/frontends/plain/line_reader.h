// Lines from a file descriptor (standard input: a terminal, a pipe or a file), read without
// blocking longer than the caller allows (on Windows, where nothing polls a pipe, a pipe's
// read and a console's line once begun wait for their writer: line_reader_windows.cpp).
// The reading itself is one file per platform. A line longer than any command could be is cut at
// kMaxLineBytes and the rest of it dropped as it comes, so what is held stays bounded whatever
// arrives. Bytes can also be given directly (Feed, FeedEnd), without a descriptor.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ashwicket::plain {

// No command is longer than the 80-column screen; this is room for any line a player means.
inline constexpr std::size_t kMaxLineBytes = 4096;

class LineReader {
 public:
  // fd < 0: no descriptor; only what is fed is read.
  explicit LineReader(int fd) : fd_(fd) {}

  // The next whole line without its line end (nor a carriage return before it), if one is
  // there or arrives within timeout_s. At the end of input an unfinished last line counts.
  std::optional<std::string> Next(double timeout_s);
  // The input has ended (or cannot be read any more) and every line has been taken.
  bool Ended() const { return ended_ && buffer_.empty(); }
  // Why the input could not be read (an errno value), or 0 if it ended normally or has not.
  int Error() const { return error_; }

  // Bytes as if read from the descriptor, and the end of them.
  void Feed(std::string_view bytes);
  void FeedEnd() { ended_ = true; }
  // Bytes held for lines not yet taken: never much more than kMaxLineBytes a line.
  std::size_t HeldBytes() const { return buffer_.size(); }

 private:
  std::optional<std::string> TakeLine();
  void EndLine();
  void ReadSome(double timeout_s);
  void Fail(int error);

  int fd_;
  std::string buffer_;         // whole lines, each ended by '\n', then the unfinished one
  std::size_t lineStart_ = 0;  // where the unfinished line starts in buffer_
  bool dropping_ = false;      // the line was cut: the rest of it is dropped
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace ashwicket::plain
