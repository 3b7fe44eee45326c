// Plain play's line reader, through its public face only: the input goes into a pipe, closed
// at its end, and the lines come back out.
//
// The lines must be the input's own, in order, each without its line end (nor a carriage
// return before it), none longer than the longest line plain play keeps (a longer one is its
// first part); an unfinished last line counts; the reader ends once all are taken, and every
// call to it either takes something or ends it (no call spins on its own).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/plain/line_reader.h"
#include "fuzz_checks.h"

namespace {

// No command is longer than the 80-column screen; plain play keeps 4 KB of a line.
constexpr std::size_t kLongestLine = 4096;

std::vector<std::string> LinesOf(const std::string& input) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = input.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (start < input.size()) lines.push_back(input.substr(start));
  return lines;
}

// An input that begins with 0xFF is given in runs, a byte and how many times, hundreds
// apiece: long lines are then a few bytes of fuzz input away.
std::string Input(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != 0xFF) return std::string(reinterpret_cast<const char*>(data), size);
  std::string input;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    input.append(std::size_t{data[i + 1]} * 32, static_cast<char>(data[i]));
  }
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = Input(data, size);
  size = input.size();
  // A pipe holds 64 KB: the whole input goes in before the reader starts.
  if (size > 60000) return 0;
  int ends[2];
  FUZZ_CHECK(pipe(ends) == 0, "no pipe");
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(ends[1], input.data() + written, size - written);
    FUZZ_CHECK(n > 0, "the pipe took no more");
    written += static_cast<std::size_t>(n);
  }
  close(ends[1]);

  ashwicket::plain::LineReader reader(ends[0]);
  std::vector<std::string> lines;
  std::size_t calls = 0;
  while (!reader.Ended()) {
    FUZZ_CHECK(++calls <= size + 2, "the reader has not ended after %zu calls", calls);
    if (auto line = reader.Next(0.0)) lines.push_back(*line);
  }
  FUZZ_CHECK(!reader.Next(0.0), "a line after the end");
  close(ends[0]);

  const std::vector<std::string> expected = LinesOf(input);
  FUZZ_CHECK(lines.size() == expected.size(), "%zu lines read, %zu in the input", lines.size(),
             expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].size() <= kLongestLine, "line %zu kept whole at %zu bytes", i,
               lines[i].size());
    if (expected[i].size() <= kLongestLine) {
      FUZZ_CHECK(lines[i] == expected[i], "line %zu read as something else", i);
    } else {
      FUZZ_CHECK(expected[i].starts_with(lines[i]) && !lines[i].empty(),
                 "over-long line %zu is not its first part", i);
    }
  }
  return 0;
}
