// Plain play's input: lines split from bytes however they arrive, over-long lines cut and the
// rest dropped with what is held kept bounded, a long line taken at once from a pipe, and input
// that can never be read refused before the game starts.
#include "frontends/plain/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frontends/plain/plain_backend.h"

namespace ashwicket::plain {
namespace {

// Every line the reader gives for these bytes, fed in pieces of `piece` bytes, then the end.
std::vector<std::string> LinesOf(const std::string& bytes, std::size_t piece) {
  LineReader reader(-1);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.Feed(std::string_view(bytes).substr(at, piece));
    while (auto line = reader.Next(0.0)) lines.push_back(*line);
  }
  reader.FeedEnd();
  while (auto line = reader.Next(0.0)) lines.push_back(*line);
  EXPECT_TRUE(reader.Ended());
  return lines;
}

TEST(LineReader, SplitsLinesHoweverTheBytesArrive) {
  const std::string full(kMaxLineBytes, 'x');
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"lines", "look\nsouth\n", {"look", "south"}},
      {"carriage returns", "look\r\n\r\nq\r\n", {"look", "", "q"}},
      {"an unfinished last line", "look\nsou", {"look", "sou"}},
      {"nothing", "", {}},
      {"a line of exactly the bound", full + "\nlook\n", {full, "look"}},
      {"an over-long line: cut, the rest dropped", full + "yyyy\nlook\n", {full, "look"}},
      {"an over-long last line", full + full + full, {full}},
      {"empty lines after a cut", full + "z\n\n\n", {full, "", ""}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
      EXPECT_EQ(LinesOf(c.bytes, piece), c.lines) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(LineReader, HoldsNoMoreThanALineWhateverComesWithoutALineEnd) {
  LineReader reader(-1);
  const std::string zeros(65536, '\0');
  std::size_t lines = 0;
  for (int i = 0; i < 200; ++i) {  // 13 MB without a line end
    reader.Feed(zeros);
    while (reader.Next(0.0)) ++lines;
    EXPECT_LE(reader.HeldBytes(), kMaxLineBytes);
  }
  EXPECT_EQ(lines, 1u);  // the first 4 KB, cut; the rest dropped
  reader.Feed("\nlook\n");
  EXPECT_EQ(reader.Next(0.0), "look");
}

// The longest line a player can send comes out of a pipe in one call, not a piece at a time.
TEST(LineReader, ALongLineFromAPipeAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string line(kMaxLineBytes, 'l');
  const std::string bytes = line + "\n";
  ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  LineReader reader(fds[0]);
  EXPECT_EQ(reader.Next(1.0), line);
  close(fds[1]);
  EXPECT_EQ(reader.Next(1.0), std::nullopt);
  EXPECT_TRUE(reader.Ended());
  EXPECT_EQ(reader.Error(), 0);
  close(fds[0]);
}

TEST(PlainInput, InputThatCanNeverBeReadIsRefused) {
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  EXPECT_THROW(PlainBackend(directory, STDERR_FILENO), std::runtime_error);
  close(directory);
  const int closed = dup(STDERR_FILENO);
  close(closed);
  EXPECT_THROW(PlainBackend(closed, STDERR_FILENO), std::runtime_error);
}

}  // namespace
}  // namespace ashwicket::plain
