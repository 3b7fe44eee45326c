// The browser log: prose the game broke at 80 columns runs on, every other line stays a line of
// its own, and each update (a turn, a page, an announcement) goes to the page whole, at once,
// without the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/log_paragraphs.h"
#include "frontends/web/page_text_log.h"

namespace ashwicket::web {
namespace {

TEST(WebText, WhichLinesRunOn) {
  struct Case {
    const char* what;
    const char* line;
    const char* next;
    bool runsOn;
  };
  const Case cases[] = {
      {"prose broken mid-sentence",
       "It's a cold night. The flashing lights of the squad car wash the inn",
       "in an eerie red and blue glow. Death hangs heavy in the air.", true},
      {"prose going on with a name in capitals",
       "You walk down the long hallway of the inn toward the front desk. The",
       "INN KEEPER takes one look at you, steps back and begins to sweat.", true},
      {"a sentence ended",
       "Twenty minutes later a squad car was waiting outside my door, and it took.",
       "me straight to the crime scene.", false},
      {"a short last line", "The parking lot is nearly empty", "and quiet.", false},
      {"the help page: all capitals",
       "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
       "EXAMINE (OBJECT) - EXAMINE AN OBJECT", false},
      {"the prompt", "You are standing at the entrance of the inn. OFFICER GRANT keeps", "> ",
       false},
      {"a witness's words", "It's going to be a hard night, Detective. A few of the guests heard",
       "-Explain to me why you murdered an innocent woman tonight.-", false},
      {"the time", "when you wish you had stayed at home and never answered that phone call",
       "29 minutes 51 seconds left.", false},
      {"nothing after it", "It's a cold night. The flashing lights of the squad car wash the inn",
       "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RunsOn(c.line, c.next), c.runsOn) << c.what;
}

TEST(WebText, ParagraphsEndAtBlankLinesAtLinesOfTheirOwnAndWhenTheGameWaits) {
  const std::vector<std::string> lines = {
      "It's a cold night. The flashing lights of the squad car wash the inn",
      "in an eerie red and blue glow. Death hangs heavy in the air.",
      "The parking lot is nearly empty.",
      "Exits: SOUTH.",
      "",
      "   ",
      "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
      "> ",
  };
  LogParagraphs paragraphs;
  std::vector<std::string> log;
  for (const std::string& line : lines) {
    if (auto done = paragraphs.Add(line)) log.push_back(*done);
  }
  if (auto done = paragraphs.Finish()) log.push_back(*done);
  EXPECT_FALSE(paragraphs.Finish()) << "nothing is held twice";
  EXPECT_EQ(log, (std::vector<std::string>{
                     "It's a cold night. The flashing lights of the squad car wash the inn in an "
                     "eerie red and blue glow. Death hangs heavy in the air.",
                     "The parking lot is nearly empty.",
                     "Exits: SOUTH.",
                     "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
                     "> ",
                 }));
}

// What the narration writes, one Write each, with a Flush where the game starts to wait.
struct Step {
  const char* write;  // nullptr: Flush
};

struct Update {
  std::string paragraphs;
  bool cue;
  friend bool operator==(const Update&, const Update&) = default;
};

std::vector<Update> Publish(const std::vector<Step>& steps) {
  std::vector<Update> updates;
  PageTextLog log([&](std::string_view paragraphs, bool cue) {
    updates.push_back({std::string(paragraphs), cue});
  });
  for (const Step& step : steps) {
    if (step.write) {
      log.Write(step.write);
    } else {
      log.Flush();
    }
  }
  return updates;
}

TEST(WebText, EachUpdateGoesOutWholeTheMomentItEndsAndThePromptNever) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Update> updates;
  };
  const Case cases[] = {
      {"a turn ends where the prompt is left open, before any Flush",
       {{"29 minutes 51 seconds left.\n"},
        {"It's a cold night. The flashing lights of the squad car wash the inn\n"
         "in an eerie red and blue glow. Death hangs heavy in the air.\nExits: SOUTH.\n"},
        {"> "}},
       {{"29 minutes 51 seconds left.\nIt's a cold night. The flashing lights of the squad car "
         "wash the inn in an eerie red and blue glow. Death hangs heavy in the air.\nExits: "
         "SOUTH.\n",
         false}}},
      {"an announcement at the prompt goes out on its own, at once",
       {{"> "}, {"\n30 seconds left.\n"}, {"> "}},
       {{"30 seconds left.\n", false}}},
      {"the command ends the prompt's line: no paragraph of its own",
       {{"> "}, {"\n"}, {nullptr}},
       {}},
      {"a page with the cue, at the wait; the cue is marked, not written",
       {{"HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\n\nLOOK - LOOK AROUND\n"},
        {"Press any key to continue.\n"},
        {nullptr}},
       {{"HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\nLOOK - LOOK AROUND\n",
         true}}},
      {"a page that says itself it waits, and a second page after it",
       {{"I asked him where the body was.\nPress any key to Continue...\n"},
        {nullptr},
        {"\nYou walk down the long hallway.\n"},
        {nullptr}},
       {{"I asked him where the body was.\nPress any key to Continue...\n", false},
        {"You walk down the long hallway.\n", false}}},
      {"code page 437 reaches the page as UTF-8",
       {{"caf\x82\n"}, {nullptr}},
       {{"caf\xC3\xA9\n", false}}},
      {"nothing to say: nothing sent", {{nullptr}, {"\n\n"}, {nullptr}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Publish(c.steps), c.updates) << c.what;
}

}  // namespace
}  // namespace ashwicket::web
