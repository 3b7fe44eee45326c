// The game as plain lines: what the text stream writes for a player who reads it, and how lines
// answer the game, on the virtual clock (frontends/plain's rules with scripted lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/ending_texts.h"
#include "console/console.h"
#include "frontends/common/line_cue.h"
#include "game/page_waits.h"
#include "play/game_end.h"
#include "play/game_loop.h"
#include "play/narration/narration.h"
#include "play/story_texts.h"
#include "support/line_script_backend.h"
#include "world/room_texts.h"

namespace ashwicket {
namespace {

using testing::LineScriptBackend;
using testing::ScriptFinished;

struct Played {
  bool ended = false;
  int status = -1;
  double at_s = 0.0;
};

struct PlainGame {
  LineScriptBackend backend;
  Console console{backend};

  std::vector<TextSink*> sinks = {&backend};

  // Lines that are all there from the start, as in a piped script.
  void Lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) backend.LineAt(0.0, line);
  }

  Played Play(int limitMinutes = kDefaultLimitMinutes) {
    try {
      RunGame(console, limitMinutes, sinks, &backend);
    } catch (const GameEnded& end) {
      return {true, end.status, backend.Now()};
    } catch (const ScriptFinished& finished) {
      return {false, -1, finished.at_s};
    }
  }
};

std::string Joined(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += '\n';
  return text;
}

// A room's text as the stream reads it, with every piece of evidence still in place.
std::string RoomLines(int room) {
  std::string text;
  for (const RoomLine& line : RoomBlock(room)) {
    if (!line.text.empty()) (text += line.text) += '\n';
  }
  return text;
}

const std::string kOpening = Joined(OpeningStory()) + "\nPress any key to Continue...\n";
const std::string kCue = "[Press Enter to continue.]\n";
const std::string kNothing = std::string(kNothingHappens) + "\n";
const std::string kTitleAndHint =
    "Corvellane, Episode Two: Ashwicket. Written by: Orvandel.\n"
    "If you are stuck just type HELP.\n";

TEST(PlainText, AWinningGameReadsAsPagesAndTurns) {
  PlainGame game;
  game.Lines({"", "south", "east", "present evidence", "", "", ""});
  const Played played = game.Play();
  ASSERT_TRUE(played.ended);
  EXPECT_EQ(played.status, 0);

  const std::string expected =
      kOpening +                                                                                //
      "29 minutes 59 seconds left.\n" + kTitleAndHint + RoomLines(1) +                          //
      "Exits: SOUTH.\n> \n" +                                                                   //
      RoomLines(2) + "Exits: NORTH OR EAST.\n> \n" +                                            //
      RoomLines(3).insert(RoomLines(3).find("You see"), 1, '\n') + "Exits: EAST OR WEST.\n> \n" +  //
      Joined(FirstEndingPage()) + kCue + "\n" + Joined(SecondEndingPage()) + kCue + "\n" +
      "Press any key to continue\n";
  EXPECT_EQ(game.backend.Text(), expected);
  const std::vector<Wait> waits = {
      Wait::Key,        Wait::LineBegins, Wait::LineEnds, Wait::LineBegins, Wait::LineEnds,
      Wait::LineBegins, Wait::LineEnds,   Wait::Key,      Wait::Key,        Wait::LastKey};
  EXPECT_EQ(game.backend.Waits(), waits);
}

TEST(PlainText, NoEscapeOrControlCharactersEver) {
  PlainGame game;
  game.Lines({"", "help", "", "look", "", "s", "e", "take train ticket", "inventory", "",
              "examine inn keeper", "", "q", ""});
  ASSERT_TRUE(game.Play().ended);
  for (const char ch : game.backend.Text()) {
    const auto byte = static_cast<unsigned char>(ch);
    EXPECT_TRUE(ch == '\n' || (byte >= 0x20 && byte != 0x7F)) << int{byte};
  }
  const std::string& text = game.backend.Text();
  EXPECT_NE(text.find("HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nSOUTH\n\nPRESS ANY KEY...\n"), std::string::npos);  // the look page
  EXPECT_NE(text.find("> \nYou have taken the Train Ticket.\n> \n"), std::string::npos);
  // The help page's padding is read as one space.
  EXPECT_NE(text.find("\nLOOK - CHECK FOR AVAILABLE EXITS\n"), std::string::npos);
  EXPECT_NE(text.find("INVENTORY...\n\nTrain Ticket\n\nPRESS ANY KEY...\n"), std::string::npos);
  // The title and the hint belong to the first turn only; the banner art and compass never.
  EXPECT_EQ(text.find(kTitleAndHint), text.rfind(kTitleAndHint));
  EXPECT_EQ(text.find("____"), std::string::npos);
  EXPECT_EQ(text.find("*---"), std::string::npos);
  EXPECT_TRUE(text.ends_with("> \nPress any key to continue\n"));
}

// Each line answers the next wait, in order. A command typed while a page waits leaves the
// page and is then carried out, with no turn of its own before it; an empty line only leaves
// the page; nothing sent is lost.
TEST(PlainText, ACommandTypedAtAPageIsCarriedOut) {
  PlainGame game;
  game.Lines({"", "help", "south", "north", "examine officer grant", "", "s"});
  game.backend.EndInputAt(0.0);
  ASSERT_TRUE(game.Play().ended);
  const std::string& text = game.backend.Text();
  // The help page, left by "south": straight on to the entrance.
  EXPECT_NE(text.find("PRESS ANY KEY...\n" + RoomLines(2) + "Exits: NORTH OR EAST.\n> \n"),
            std::string::npos)
      << text;
  // Back north, Officer Grant's page is left by an empty line, which gives the prompt back;
  // then "s" goes south again.
  EXPECT_NE(text.find("ASK ABOUT VICTIM\n" + kCue + "> \n" + RoomLines(2) +
                      "Exits: NORTH OR EAST.\n> \nPress any key to continue\n"),
            std::string::npos)
      << text;
}

// The room is told on arrival; after a page, or a command that changed nothing, only what is
// new; after a take, only the take's own line; an empty line at the prompt tells all of it
// again, the time with it.
TEST(PlainText, ARoomIsToldOnceUntilAskedAgain) {
  PlainGame game;
  game.Lines({"", "north", "", "s", "e", "take train ticket"});
  game.backend.EndInputAt(0.0);
  ASSERT_TRUE(game.Play().ended);
  const std::string room1 = RoomLines(1) + "Exits: SOUTH.\n> \n";
  const std::string time = "29 minutes 59 seconds left.\n";
  const std::string& text = game.backend.Text();
  EXPECT_NE(text.find(kTitleAndHint + room1 + kNothing + "> \n" + time + room1 + RoomLines(2)),
            std::string::npos)
      << text;
  EXPECT_TRUE(
      text.ends_with("> \nYou have taken the Train Ticket.\n> \nPress any key to continue\n"))
      << text;
}

// Each turn's text, from one prompt to the next: the first holds the opening page too, the
// last the end of the game.
std::vector<std::string> Turns(const std::string& text) {
  std::vector<std::string> turns;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("> \n", start)) != std::string::npos; start = end + 3) {
    turns.push_back(text.substr(start, end - start));
  }
  turns.push_back(text.substr(start));
  return turns;
}

// The time is told when it says something new: on the first turn, once a whole minute has
// passed since it was last told, when it has passed a mark since, and on an empty line. (The
// marks announced at the prompt as they pass: TimePassingAtThePromptThenTheDeathPage.)
TEST(PlainText, TheTimeIsToldWhenItSaysSomethingNew) {
  const struct {
    const char* name;
    int limitMinutes;
    std::vector<std::pair<double, std::string>> lines;  // each line's turn is told when it is in
    std::vector<bool> told;                             // for each turn from the first
  } games[] = {
      {"a minute apart",
       kDefaultLimitMinutes,
       {{0.0, ""}, {30.0, "north"}, {61.0, "north"}, {62.0, ""}, {75.0, "north"}},
       {true, false, true, true, false}},
      // The 10-minute mark passes on the help page, not at the prompt, where it is announced.
      {"a mark passed",
       11,
       {{0.0, ""}, {45.0, ""}, {50.0, "help"}, {65.0, ""}, {80.0, "north"}},
       {true, true, true, false}},
  };
  for (const auto& g : games) {
    PlainGame game;
    for (const auto& [at_s, line] : g.lines) game.backend.LineAt(at_s, line);
    game.backend.EndInputAt(g.lines.back().first);
    ASSERT_TRUE(game.Play(g.limitMinutes).ended) << g.name;
    const std::vector<std::string> turns = Turns(game.backend.Text());
    ASSERT_EQ(turns.size(), g.told.size() + 1) << g.name << "\n" << game.backend.Text();
    for (std::size_t turn = 0; turn < g.told.size(); ++turn) {
      EXPECT_EQ(turns[turn].find(" left.\n") != std::string::npos, g.told[turn])
          << g.name << ", turn " << turn << ":\n"
          << turns[turn];
    }
  }
}

// A command that leaves the screen as it was is answered by the stream's own line, the same
// every time; any other command is answered by what it shows.
TEST(PlainText, EveryCommandIsAnswered) {
  const struct {
    const char* name;
    std::vector<std::string> before;
    const char* command;
    bool nothingHappens;
  } cases[] = {
      {"an unknown word", {}, "xyzzy", true},
      {"a wall", {}, "east", true},
      {"a witness in another room", {}, "examine inn keeper", true},
      {"a take of an item carried", {"s", "e", "take train ticket"}, "take train ticket", true},
      {"presenting away from the desk", {}, "present evidence", true},
      {"a move", {}, "south", false},
      {"a take", {"s", "e"}, "take train ticket", false},
      {"a page", {}, "look", false},
      {"an empty line", {}, "", false},
  };
  for (const auto& c : cases) {
    PlainGame game;
    game.Lines({""});
    game.Lines(c.before);
    game.Lines({c.command});
    game.backend.EndInputAt(0.0);
    ASSERT_TRUE(game.Play().ended) << c.name;
    const std::vector<std::string> turns = Turns(game.backend.Text());
    ASSERT_GT(turns.size(), c.before.size() + 1) << c.name;
    const std::string& answer = turns[c.before.size() + 1];
    EXPECT_EQ(answer == kNothing, c.nothingHappens) << c.name << ":\n" << answer;
    EXPECT_EQ(game.backend.Text().find(kNothing) != std::string::npos, c.nothingHappens) << c.name;
  }
}

// Whatever the game waits for, the last line before it says what is wanted: the prompt, the
// page's own "press any key", or the cue.
TEST(PlainText, EveryWaitIsCued) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int limitMinutes;
  } games[] = {
      {"pages",
       {"", "help", "", "look", "", "inventory", "", "examine officer grant", "",
        "talk to officer grant", "", "s", "e", "present evidence", "", ""},
       kDefaultLimitMinutes},
      {"death page", {""}, 1},
  };
  for (const auto& g : games) {
    PlainGame game;
    game.Lines(g.lines);
    game.backend.EndInputAt(100.0);
    ASSERT_TRUE(game.Play(g.limitMinutes).ended) << g.name;
    int pages = 0;
    for (const auto& [wait, text] : game.backend.WaitTexts()) {
      if (wait != Wait::Key && wait != Wait::LastKey) continue;  // the reader's, not a page's
      const std::string_view before = std::string_view(text).substr(0, text.size() - 1);
      const std::string last(before.substr(before.rfind('\n') + 1));
      ++pages;
      EXPECT_TRUE(text.ends_with(kCue) || last == "PRESS ANY KEY..." ||
                  last == "Press any key to Continue..." || last == "Press any key to continue")
          << g.name << ": " << last;
    }
    EXPECT_GE(pages, 2) << g.name;
  }
}

TEST(PlainText, TimeLeftInWords) {
  const struct {
    int minutes;
    int seconds;
    const char* words;
  } cases[] = {
      {29, 51, "29 minutes 51 seconds left."},
      {1, 5, "1 minute 5 seconds left."},
      {0, 10, "10 seconds left."},
      {0, 1, "1 second left."},
      {10, 0, "10 minutes left."},
      {1, 1, "1 minute 1 second left."},
      {119, 59, "119 minutes 59 seconds left."},
      {0, 0, "0 seconds left."},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeLeftInWords(c.minutes, c.seconds), c.words);
}

// The transcript, read back later, holds the commands after their prompt; standard output,
// where the player saw them typed, does not.
TEST(PlainText, TheTranscriptHoldsTheCommands) {
  struct Record final : TextSink {
    std::string text;
    void Write(std::string_view written) override { text += written; }
    void PageWaits(bool asksItself) override { WriteLineCue(*this, asksItself); }
    bool EchoesCommands() const override { return true; }
  } record;
  PlainGame game;
  game.sinks.push_back(&record);
  game.Lines({"", "help", "", "  South ", ""});
  game.backend.EndInputAt(0.0);
  ASSERT_TRUE(game.Play().ended);
  EXPECT_NE(record.text.find("Exits: SOUTH.\n> HELP\nHERE ARE"), std::string::npos);
  EXPECT_NE(record.text.find("\n> SOUTH\nYou are standing"), std::string::npos);
  EXPECT_NE(record.text.find("Exits: NORTH OR EAST.\n> \n29 minutes"), std::string::npos);
  EXPECT_EQ(game.backend.Text().find("> HELP"), std::string::npos);
  // Apart from the commands, the same lines.
  std::string withoutCommands = record.text;
  for (const char* command : {"HELP", "SOUTH"}) {
    withoutCommands.erase(withoutCommands.find(std::string("> ") + command) + 2,
                          std::string_view(command).size());
  }
  EXPECT_EQ(withoutCommands, game.backend.Text());
}

TEST(PlainText, CommandLinesPassTheKeyFilter) {
  const struct {
    const char* line;
    const char* exits;  // where the player ends up
  } cases[] = {
      {"SOUTH", "NORTH OR EAST"},
      {"  s o u t h  ", "SOUTH"},                  // inner blanks stay: no command
      {"sou'th2", "NORTH OR EAST"},                // digits and apostrophes are not typed
      {"so\xC3\xA9uth", "NORTH OR EAST"},          // nor é, which the code page has
      {"sout\xF0\x9F\x94\x8Eh", "NORTH OR EAST"},  // nor an emoji
      {"so\xFFuth\r", "NORTH OR EAST"},            // broken UTF-8 and a carriage return
      {"go north", "SOUTH"},
  };
  for (const auto& c : cases) {
    PlainGame game;
    game.Lines({"", c.line});
    game.backend.EndInputAt(0.0);
    ASSERT_TRUE(game.Play().ended) << c.line;
    const std::string& text = game.backend.Text();
    const auto last = text.rfind("Exits: ");
    EXPECT_EQ(text.substr(last, text.find('\n', last) - last),
              std::string("Exits: ") + c.exits + ".")
        << c.line;
  }
}

// A line is handed to the reader whole: however long, it is answered in the pass after it
// arrives (a pass is a thirtieth of a second), never typed in at the keyboard's pace.
TEST(PlainText, ALineIsAnsweredWithinOnePass) {
  const struct {
    const char* name;
    std::string line;
    const char* answer;
  } cases[] = {
      {"21 characters", "talk to officer grant", "whoever did this is still inside."},
      {"4 KB", "look" + std::string(4092, ' '), "PRESS ANY KEY..."},
  };
  for (const auto& c : cases) {
    PlainGame game;
    game.backend.LineAt(0.0, "");
    game.backend.LineAt(10.0, c.line);
    game.backend.StopAt(10.0 + 1.5 / 30.0);
    const Played played = game.Play();
    EXPECT_FALSE(played.ended) << c.name;
    const std::string& text = game.backend.Text();
    const auto prompt = text.find("> ");
    ASSERT_NE(prompt, std::string::npos) << c.name;
    EXPECT_NE(text.find(c.answer, prompt), std::string::npos) << c.name << "\n" << text;
  }
}

TEST(PlainText, EndOfInputQuitsAtOnceWherever) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    const char* endsWith;
  } cases[] = {
      {"OpeningPage", {}, "Press any key to Continue...\n\nPress any key to continue\n"},
      {"Prompt", {""}, "Exits: SOUTH.\n> \nPress any key to continue\n"},
      {"HelpPage", {"", "help"}, "PRESS ANY KEY...\n\nPress any key to continue\n"},
      {"WitnessPage",
       {"", "talk to officer grant"},
       "[Press Enter to continue.]\n\nPress any key to continue\n"},
      {"ClosingPage",
       {"", "s", "e", "present evidence"},
       "[Press Enter to continue.]\n\nPress any key to continue\n"},
  };
  for (const auto& c : cases) {
    PlainGame game;
    for (const std::string& line : c.lines) game.backend.LineAt(0.0, line);
    game.backend.EndInputAt(5.0);
    const Played played = game.Play();
    ASSERT_TRUE(played.ended) << c.name;
    EXPECT_EQ(played.status, 0) << c.name;
    EXPECT_LT(played.at_s, 6.0) << c.name;
    EXPECT_TRUE(game.backend.Text().ends_with(c.endsWith)) << c.name << "\n" << game.backend.Text();
  }
}

// Waiting at the prompt, the player hears the marks pass and gets the prompt again; nothing
// else is written until the death page, which needs no line.
TEST(PlainText, TimePassingAtThePromptThenTheDeathPage) {
  PlainGame game;
  game.Lines({""});
  game.backend.EndInputAt(2000.0);  // for "Press any key to continue"
  ASSERT_TRUE(game.Play().ended);
  // The death page came without a line: the prompt's wait was the last before the end.
  const std::vector<Wait> waits = {Wait::Key, Wait::LineBegins, Wait::LineEnds, Wait::LastKey};
  EXPECT_EQ(game.backend.Waits(), waits);

  const std::vector<std::string>& pieces = game.backend.Pieces();
  ASSERT_GE(pieces.size(), 13u);
  const std::vector<std::string> tail(pieces.end() - 13, pieces.end());
  // Appended in steps: GCC 12 at -O3 takes "\n" + std::string&& for an overlapping copy (a
  // false -Wrestrict).
  std::string deathText = "\n";
  deathText += Joined(DeathPage());
  deathText += "Press any key to continue\n";
  const std::vector<std::string> expected = {
      "\n10 minutes left.\n",
      "> ",
      "\n5 minutes left.\n",
      "> ",
      "\n2 minutes left.\n",
      "> ",
      "\n1 minute left.\n",
      "> ",
      "\n30 seconds left.\n",
      "> ",
      "\n10 seconds left.\n",
      "> ",
      deathText};
  EXPECT_EQ(tail, expected);
}

TEST(PlainText, ALongerLimitIsReadFromTheFirstTurn) {
  PlainGame game;
  game.Lines({""});
  game.backend.StopAt(1.0);
  game.Play(120);
  EXPECT_NE(game.backend.Text().find("\n119 minutes 59 seconds left.\n"), std::string::npos);
}

TEST(PlainText, TimeRunOutOnAPageGoesStraightToTheDeathPage) {
  PlainGame game;
  game.backend.LineAt(0.0, "");
  game.backend.LineAt(0.0, "help");
  game.backend.LineAt(1900.0, "");  // leaves the help page after the limit
  game.backend.EndInputAt(1900.0);
  ASSERT_TRUE(game.Play().ended);
  const std::string& text = game.backend.Text();
  std::string ending = "PRESS ANY KEY...\n\n";  // in steps, for GCC 12's false -Wrestrict
  ending += Joined(DeathPage());
  ending += "Press any key to continue\n";
  EXPECT_TRUE(text.ends_with(ending)) << text;
}

}  // namespace
}  // namespace ashwicket
