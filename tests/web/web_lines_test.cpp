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
  for (const std::string& line : lines) input.Push(line);
  Taken taken;
  if (page) {
    KeyQueues queues;
    input.WaitsFor(Wait::Key);
    input.AnswerKey(queues);
    taken.pageKeys = testing::TakeAll(queues).events;
  }
  for (auto* command : {&taken.first, &taken.second}) {
    input.WaitsFor(Wait::LineBegins);
    *command = input.TakeLine();
    input.WaitsFor(Wait::LineEnds);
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
      {"the carried command before the next line",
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
  // The game is busy (between the reader's end and the next wait): the line stays.
  input.WaitsFor(Wait::LineEnds);
  EXPECT_FALSE(input.AnswerKey(queues));
  EXPECT_FALSE(input.TakeLine());
  // The reader takes lines only through TakeLine; a page, only through AnswerKey.
  input.WaitsFor(Wait::LineBegins);
  EXPECT_FALSE(input.AnswerKey(queues));
  input.WaitsFor(Wait::Key);
  EXPECT_FALSE(input.TakeLine());
  EXPECT_TRUE(input.AnswerKey(queues));
  EXPECT_FALSE(input.AnswerKey(queues)) << "one line, one answer";

  input.Push("south");
  input.Clear();
  input.WaitsFor(Wait::LineBegins);
  EXPECT_FALSE(input.TakeLine()) << "neither the typed line nor the carried command survive";
}

}  // namespace
}  // namespace ashwicket::web
