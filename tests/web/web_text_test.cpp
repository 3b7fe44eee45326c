// The browser log's paragraphs: prose the game broke at 80 columns runs on; every other line
// stays a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/log_paragraphs.h"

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
      {"prose broken mid-sentence", "It's a cold night. The flashing lights of the squad car wash the inn",
       "in an eerie red and blue glow. Death hangs heavy in the air.", true},
      {"prose going on with a name in capitals",
       "You walk down the long hallway of the inn toward the front desk. The",
       "INN KEEPER takes one look at you, steps back and begins to sweat.", true},
      {"a sentence ended", "Twenty minutes later a squad car was waiting outside my door, and it took.",
       "me straight to the crime scene.", false},
      {"a short last line", "The parking lot is nearly empty", "and quiet.", false},
      {"the help page: all capitals", "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
       "EXAMINE (OBJECT) - EXAMINE AN OBJECT", false},
      {"the prompt", "You are standing at the entrance of the inn. OFFICER GRANT keeps", "> ",
       false},
      {"a witness's words", "It's going to be a hard night, Detective. A few of the guests heard",
       "-Explain to me why you murdered an innocent woman tonight.-", false},
      {"the time", "when you wish you had stayed at home and never answered that phone call",
       "29 minutes 51 seconds left.", false},
      {"nothing after it", "It's a cold night. The flashing lights of the squad car wash the inn", "",
       false},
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

}  // namespace
}  // namespace ashwicket::web
