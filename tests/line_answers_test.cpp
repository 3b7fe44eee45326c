// The one line path of the front-ends that read whole lines: how each line answers what the
// game waits for, on its own, with lines from a list.
#include "frontends/common/line_answers.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/ways_out.h"

namespace ashwicket {
namespace {

struct ListedLines final : LineSource {
  std::deque<std::string> lines;
  bool ends = false;  // after the lines listed, none will come
  int asked = 0;

  std::optional<std::string> NextLine(double) override {
    ++asked;
    if (lines.empty()) return std::nullopt;
    std::string line = lines.front();
    lines.pop_front();
    return line;
  }
  bool Ended() override { return ends && lines.empty(); }
};

struct LinePath {
  ListedLines source;
  LineAnswers answers{source};
  KeyQueues queues;

  bool EnterTyped() { return queues.PollCharacter() == std::string(1, char(kKeyEnter)); }
};

// A page or the last key takes one line as Enter; a page keeps a line with more than blanks for
// the reader, which takes it next instead of a new line.
TEST(LineAnswers, ALineAnswersEachKindOfWait) {
  const struct {
    const char* name;
    Wait wait;
    const char* line;
    const char* reader;  // what the reader takes next, from "then" when nothing was typed ahead
  } cases[] = {
      {"a command at a page is typed ahead", Wait::Key, "look", "look"},
      {"an empty line only leaves the page", Wait::Key, "", "then"},
      {"blanks only leave the page", Wait::Key, " \t ", "then"},
      {"the last key keeps nothing", Wait::LastKey, "look", "then"},
  };
  for (const auto& c : cases) {
    LinePath path;
    path.source.lines = {c.line, "then"};
    path.answers.WaitsFor(c.wait);
    EXPECT_TRUE(path.answers.PumpInput(path.queues, 0.0)) << c.name;
    EXPECT_TRUE(path.EnterTyped()) << c.name;
    EXPECT_FALSE(path.answers.PumpInput(path.queues, 0.0)) << c.name << ": one line, one key";
    const bool typedAhead = path.answers.HasLineTypedAhead();
    EXPECT_EQ(typedAhead, std::string(c.reader) != "then") << c.name;
    path.answers.WaitsFor(typedAhead ? Wait::LineBeginsTypedAhead : Wait::LineBegins);
    EXPECT_FALSE(path.answers.PumpInput(path.queues, 0.0)) << c.name << ": the reader takes no key";
    EXPECT_EQ(path.answers.TakeLine(), c.reader) << c.name;
    EXPECT_EQ(path.answers.TakeLine(), std::nullopt) << c.name << ": one line per wait";
  }
}

// Nor after the reader's wait has ended: the waits that empty the keyboard then (and a key
// typed ahead thrown away) must not eat the next line.
TEST(LineAnswers, NothingIsTakenBeforeTheGameWaits) {
  LinePath path;
  path.source.lines = {"look"};
  EXPECT_FALSE(path.answers.PumpInput(path.queues, 0.0));
  EXPECT_EQ(path.answers.TakeLine(), std::nullopt);
  path.answers.WaitsFor(Wait::LineEnds);
  EXPECT_FALSE(path.answers.PumpInput(path.queues, 0.0));
  EXPECT_EQ(path.answers.TakeLine(), std::nullopt);
  EXPECT_EQ(path.source.asked, 0);
}

// The reader gets the whole line in one call, however long, in code page 437.
TEST(LineAnswers, TheReaderTakesAWholeLineAtOnce) {
  LinePath path;
  const std::string long_line = "look" + std::string(4092, ' ');
  path.source.lines = {long_line, "caf\xC3\xA9"};
  path.answers.WaitsFor(Wait::LineBegins);
  EXPECT_EQ(path.answers.TakeLine(), long_line);
  path.answers.WaitsFor(Wait::LineBegins);
  EXPECT_EQ(path.answers.TakeLine(), "caf\x82");
}

// When the lines run out, the last key is pressed for the player; any other wait ends the game
// as the quit words do.
TEST(LineAnswers, TheEndOfTheLinesAtEachWait) {
  for (const Wait wait : {Wait::Key, Wait::LastKey, Wait::LineBegins}) {
    LinePath path;
    path.source.ends = true;
    path.answers.WaitsFor(wait);
    if (wait == Wait::LastKey) {
      EXPECT_TRUE(path.answers.PumpInput(path.queues, 0.0));
      EXPECT_TRUE(path.EnterTyped());
    } else if (wait == Wait::Key) {
      EXPECT_THROW(path.answers.PumpInput(path.queues, 0.0), InputEnded);
    } else {
      EXPECT_THROW(path.answers.TakeLine(), InputEnded);
    }
  }
}

}  // namespace
}  // namespace ashwicket
