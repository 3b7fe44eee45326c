// The browser log: prose the game broke at 80 columns runs on, every other line stays a line of
// its own, and each update (a turn, a page, an announcement) goes to the page whole, at once,
// without the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/paragraphs/paragraphs.h"
#include "frontends/web/page_text_log.h"

namespace ashwicket::web {
namespace {

// Each row checks whether `next` continues `line` as one paragraph. Only prose broken mid-sentence
// runs on. A line ending in a full stop, a short line, an all-capitals line, the prompt, a
// witness's dashed words, a time notice or an empty next line each keep the line apart.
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

// The first two lines join with one space. Each later line ending in a full stop stands alone. The
// empty and all-space lines close what is held but add nothing to the log.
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
  Paragraphs paragraphs;
  std::vector<std::string> log;
  for (const std::string& line : lines) {
    if (auto done = paragraphs.Add(line)) log.push_back(*done);
  }
  // Finish hands over what Add still holds at the end. The log expects "> " last, so the prompt
  // comes out only here.
  if (auto done = paragraphs.Finish()) log.push_back(*done);
  // A second Finish returns nothing, so Finish gives up what it held.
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

// What the narration does to the sink, in order.
struct Step {
  enum class Kind { Write, Flush, Page, PageSaysIt, Command } kind;
  // The empty default lets the constexpr steps below be built from a kind alone.
  const char* text = "";
};
Step Write(const char* text) {
  return {Step::Kind::Write, text};
}
constexpr Step kFlush{Step::Kind::Flush};
// A page waits (not saying itself that it does, or saying it), then the game flushes.
constexpr Step kPage{Step::Kind::Page};
constexpr Step kPageSaysIt{Step::Kind::PageSaysIt};
Step Command(const char* command) {
  return {Step::Kind::Command, command};
}

// What reaches the page: an update and its cue, or a command.
struct Piece {
  std::string text;
  LogCue cue = LogCue::None;
  bool command = false;
  // The defaulted equality compares text, cue and the command flag, so EXPECT_EQ can compare whole
  // vectors of pieces.
  friend bool operator==(const Piece&, const Piece&) = default;
};
// The expected form of a command the log writes back: cue None, with the command flag set.
Piece Said(const char* command) {
  return {command, LogCue::None, true};
}

// Drives a fresh PageTextLog through the steps and records both of its sink callbacks in call
// order. Updates arrive with their cue; commands arrive with the flag set.
std::vector<Piece> Publish(const std::vector<Step>& steps) {
  std::vector<Piece> pieces;
  // The callbacks capture `pieces` by reference, which holds because `log` is destroyed before
  // `pieces` is returned.
  PageTextLog log({[&](std::string_view paragraphs, LogCue cue) {
                     pieces.push_back({std::string(paragraphs), cue});
                   },
                   [&](std::string_view command) {
                     pieces.push_back({std::string(command), LogCue::None, true});
                   }});
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::Write:
        log.Write(step.text);
        break;
      case Step::Kind::Flush:
        log.Flush();
        break;
      case Step::Kind::Page:
      case Step::Kind::PageSaysIt:
        // PageWaits must come before Flush so that the flushed update is marked as ending at a
        // page. In the cases, a page that says it waits is cued TextViewOnly, and any other page
        // is cued Page.
        log.PageWaits(step.kind == Step::Kind::PageSaysIt);
        log.Flush();
        break;
      case Step::Kind::Command:
        log.Commanded(step.text);
        break;
    }
  }
  return pieces;
}

// Rows trace the log's rules. The "> " prompt ends a turn and is never sent. Text written at the
// prompt goes out at once. Blank lines between paragraphs collapse. A command typed without a
// prompt is sent between the text before it and its answer. Code page 437 is turned into UTF-8 in
// updates and commands alike: 0x82 becomes C3 A9 and 0x90 becomes C3 89.
TEST(WebText, EachUpdateGoesOutWholeTheMomentItEndsAndThePromptNever) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Piece> pieces;
  };
  const Case cases[] = {
      {"a turn ends where the prompt is left open, before any Flush",
       {Write("29 minutes 51 seconds left.\n"),
        Write("It's a cold night. The flashing lights of the squad car wash the inn\n"
              "in an eerie red and blue glow. Death hangs heavy in the air.\nExits: SOUTH.\n"),
        Write("> ")},
       {{"29 minutes 51 seconds left.\nIt's a cold night. The flashing lights of the squad car "
         "wash the inn in an eerie red and blue glow. Death hangs heavy in the air.\nExits: "
         "SOUTH.\n"}}},
      {"an announcement at the prompt goes out on its own, at once",
       {Write("> "), Write("\n30 seconds left.\n"), Write("> ")},
       {{"30 seconds left.\n"}}},
      {"the command ends the prompt's line: no paragraph of its own, the command apart",
       {Write("> "), Write("\n"), Command("LOOK"), kFlush},
       {Said("LOOK")}},
      {"an empty command is not written back", {Write("> "), Command(""), kFlush}, {}},
      {"a command taken without a prompt (typed on a page) comes before its answer",
       {Write("You have taken the Train Ticket.\n"), Command("LOOK"), Write("NORTH OR EAST\n"),
        kPageSaysIt},
       {{"You have taken the Train Ticket.\n"},
        Said("LOOK"),
        {"NORTH OR EAST\n", LogCue::TextViewOnly}}},
      {"a page with the cue",
       {Write("HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\n\nLOOK - LOOK "
              "AROUND\n"),
        kPage},
       {{"HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\nLOOK - LOOK AROUND\n",
         LogCue::Page}}},
      {"a page that says itself it waits, and a second page after it",
       {Write("I asked him where the body was.\nPress any key to Continue...\n"), kPageSaysIt,
        Write("\nYou walk down the long hallway.\n"), kPage},
       {{"I asked him where the body was.\nPress any key to Continue...\n", LogCue::TextViewOnly},
        {"You walk down the long hallway.\n", LogCue::Page}}},
      {"code page 437 reaches the page as UTF-8",
       {Write("caf\x82\n"), kFlush, Command("CAF\x90")},
       {{"caf\xC3\xA9\n"}, Said("CAF\xC3\x89")}},
      {"nothing to say: nothing sent", {kFlush, Write("\n\n"), kFlush}, {}},
  };
  // Each row runs through its own log, so nothing held carries over between rows.
  for (const Case& c : cases) EXPECT_EQ(Publish(c.steps), c.pieces) << c.what;
}

}  // namespace
}  // namespace ashwicket::web
