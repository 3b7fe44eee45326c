// The text view's lines: each answers what the game waits for, in the order they were sent - a
// page takes a line as Enter and a command typed there runs after it, the reader takes a line
// whole, and nothing is handed over before the game waits for it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/key_queues.h"
#include "console/keys.h"
#include "frontends/web/page_lines.h"
#include "support/taken_keys.h"

namespace ashwicket::web {
namespace {

const std::vector<int> kEnter = {kKeyEnter, -kKeyEnter};

// The game meets a page (if `page`), then the prompt twice; returns what each took.
struct Taken {
  std::vector<int> pageKeys;
  std::optional<std::string> first;
  std::optional<std::string> second;
};

Taken Play(const std::vector<std::string>& lines, bool page) {
  PageLines input;
  LineAnswers answers(input);
  for (const std::string& line : lines) input.Push(line);
  Taken taken;
  if (page) {
    KeyQueues queues;
    answers.WaitsFor(Wait::Key);
    answers.PumpInput(queues, 0.0);
    taken.pageKeys = testing::TakeAll(queues).events;
  }
  for (auto* command : {&taken.first, &taken.second}) {
    answers.WaitsFor(Wait::LineBegins);
    *command = answers.TakeLine();
  }
  return taken;
}

TEST(WebLines, EachLineAnswersTheNextWait) {
  using Line = std::optional<std::string>;
  const std::string longLine(4096, 'x');
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool page;
    std::vector<int> pageKeys;
    Line first;
    Line second;
  };
  const Case cases[] = {
      {"a command at the prompt", {"look"}, false, {}, "look", std::nullopt},
      {"a command typed on a page runs after it", {"look"}, true, kEnter, "look", std::nullopt},
      {"an empty line only leaves the page", {""}, true, kEnter, std::nullopt, std::nullopt},
      {"blanks only leave the page", {"  "}, true, kEnter, std::nullopt, std::nullopt},
      {"Enter on the page, then a command", {"", "south"}, true, kEnter, "south", std::nullopt},
      {"the command typed ahead before the next line",
       {"look", "south"},
       true,
       kEnter,
       "look",
       "south"},
      {"an empty line at the prompt is a command", {"", "look"}, false, {}, "", "look"},
      {"a long line in one take", {longLine}, false, {}, longLine, std::nullopt},
      {"UTF-8 to code page 437", {"caf\xC3\xA9"}, false, {}, "caf\x82", std::nullopt},
  };
  for (const Case& c : cases) {
    const Taken taken = Play(c.lines, c.page);
    EXPECT_EQ(taken.pageKeys, c.pageKeys) << c.what;
    EXPECT_EQ(taken.first, c.first) << c.what;
    EXPECT_EQ(taken.second, c.second) << c.what;
  }
}

TEST(WebLines, NothingIsHandedOverBeforeTheGameWaitsAndANewGameDropsWhatWasTyped) {
  PageLines input;
  KeyQueues queues;
  input.Push("look");
  {
    LineAnswers answers(input);
    // The reader takes lines only through TakeLine; a page, only through PumpInput.
    answers.WaitsFor(Wait::LineBegins);
    EXPECT_FALSE(answers.PumpInput(queues, 0.0));
    answers.WaitsFor(Wait::Key);
    EXPECT_FALSE(answers.TakeLine());
    EXPECT_TRUE(answers.PumpInput(queues, 0.0));
    EXPECT_FALSE(answers.PumpInput(queues, 0.0)) << "one line, one answer";
  }

  // A new game: a new backend with new answers, over the same page's lines.
  input.Push("south");
  input.Clear();
  LineAnswers answers(input);
  answers.WaitsFor(Wait::LineBegins);
  EXPECT_FALSE(answers.TakeLine()) << "the line typed before the new game does not survive";
}

TEST(WebLines, AFloodOfLinesKeepsTheNewest) {
  PageLines input;
  for (int n = 0; n < 100; ++n) input.Push(std::to_string(n));
  EXPECT_EQ(input.NextLine(0.0), "36");
}

}  // namespace
}  // namespace ashwicket::web
