// --width: paragraphs broken at blanks to fit, words never cut, lines meant as lines kept apart,
// and the stream's own shape (empty lines, the prompt, the waits) passed on as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontends/common/reflowed_sink.h"
#include "play/game_end.h"
#include "play/game_loop.h"
#include "support/line_script_backend.h"

namespace ashwicket {
namespace {

TEST(Reflow, ParagraphsBreakAtBlanksWithinTheWidth) {
  struct Case {
    const char* what;
    const char* text;
    int width;
    const char* flowed;
  };
  // For "one past it", "abcd efgh" uses 9 of the 12 cells and " ijk" would make 13, so ijk starts
  // a new line. In "exactly the width", 12 cells still fit. Empty text gives empty output, while
  // anything else ends with a newline.
  const Case cases[] = {
      {"nothing", "", 20, ""},
      {"fits", "Exits: NORTH OR EAST.", 40, "Exits: NORTH OR EAST.\n"},
      {"exactly the width", "abcd efgh ij", 12, "abcd efgh ij\n"},
      {"one past it", "abcd efgh ijk", 12, "abcd efgh\nijk\n"},
      {"runs of blanks read as one", "  a   b  ", 20, "a b\n"},
      {"a word longer than the width stands alone, whole", "to ABCDEFGHIJKLMNOPQRSTUVWXYZ and back",
       20, "to\nABCDEFGHIJKLMNOPQRSTUVWXYZ\nand back\n"},
      {"prose at 40",
       "It's a cold night. The flashing lights of the squad car wash the inn in an eerie red "
       "and blue glow.",
       40,
       "It's a cold night. The flashing lights\nof the squad car wash the inn in an\n"
       "eerie red and blue glow.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FlowParagraph(c.text, c.width), c.flowed) << c.what;
}

// Keeps what reaches it, with the waits and commands in brackets.
struct RecordingSink final : TextSink {
  // Everything reaches this string in arrival order, so the markers show exactly where each call
  // fell between the pieces of text.
  std::string text;
  void Write(std::string_view written) override { text += written; }
  void Flush() override { text += "[flush]"; }
  void PageWaits(bool asksItself) override { text += asksItself ? "[page asks]" : "[page]"; }
  bool EchoesCommands() const override { return true; }
  void Commanded(std::string_view command) override { ((text += "[took ") += command) += "]"; }
};

// The prose is split across two Writes at "inn\n", yet it must flow as one paragraph at 30
// columns. "It's a cold night. The" is 22 cells, and adding " flashing" would make 31.
TEST(Reflow, ProseRunsOnLinesStayLinesAndTheStreamKeepsItsShape) {
  RecordingSink recorded;
  ReflowedSink sink(recorded, 30);
  // The reflowing sink answers with whatever the sink it wraps answers.
  EXPECT_TRUE(sink.EchoesCommands());
  sink.Write("It's a cold night. The flashing lights of the squad car wash the inn\n");
  sink.Write("in an eerie red and blue glow.\nExits: SOUTH.\n");
  sink.Write("\nHERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...\n");
  sink.Write("END - END GAME\nPRESS ANY KEY...\n");
  // Text held back for flowing must be out before each forwarded call, so "[page asks]" lands
  // after "PRESS ANY KEY...\n", not inside the paragraph.
  sink.PageWaits(true);
  // The prompt "> " has no newline, yet it still reaches the sink before the flush marker.
  sink.Write("29 minutes 59 seconds left.\n> ");
  sink.Flush();
  sink.Write("> SOUTH\n");
  sink.Commanded("SOUTH");
  EXPECT_EQ(recorded.text,
            "It's a cold night. The\nflashing lights of the squad\ncar wash the inn in an eerie\n"
            "red and blue glow.\nExits: SOUTH.\n"
            "\n"
            "HERE ARE SOME BASIC COMMANDS\nTHAT CAN BE USED IN THE\nGAME...\n"
            "END - END GAME\nPRESS ANY KEY...\n[page asks]"
            "29 minutes 59 seconds left.\n> [flush]"
            "> SOUTH\n[took SOUTH]");
}

// What a whole game writes, through plain play's rules, at a width or as the game's lines.
std::string PlayedText(int width) {
  // One scripted line per input, all at virtual time 0.0, so the run does not depend on real time.
  testing::LineScriptBackend backend;
  for (const char* line :
       {"", "help", "", "south", "talk to officer grant", "", "east", "look", "", "quit", ""}) {
    backend.LineAt(0.0, line);
  }
  Console console(backend);
  GameSinks sinks(width);
  sinks.Add(backend);
  // The game's end arrives as a GameEnded, which is swallowed so that the text written up to then
  // is returned.
  try {
    RunGame(console, kDefaultLimitMinutes, sinks.All(), &backend);
  } catch (const GameEnded&) {
  }
  return backend.Text();
}

// Text after the last separator becomes a part, but a trailing separator adds no empty part.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// Splits at any whitespace, so comparing word lists ignores where lines were broken.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(Reflow, AGameAtFortyColumnsSaysEveryWordInOrderAndNoLineIsLonger) {
  const std::string asWritten = PlayedText(0);
  const std::string flowed = PlayedText(40);
  EXPECT_EQ(Words(flowed), Words(asWritten));
  bool longer = false;
  // Makes sure at least one line of the unflowed game is wider than 40, so the width check below
  // actually tests reflowing.
  for (const std::string& line : Split(asWritten, '\n')) longer = longer || line.size() > 40;
  ASSERT_TRUE(longer) << "the game's own lines are longer than a 40-cell display";
  const std::vector<std::string> lines = Split(flowed, '\n');
  for (const std::string& line : lines) EXPECT_LE(line.size(), 40U) << line;
  // Lines meant as lines are not run together with their neighbours.
  for (const char* line : {"END - END GAME", "INVENTORY - VIEW YOUR INVENTORY", "Exits: SOUTH.",
                           "Exits: NORTH OR EAST.", "PRESS ANY KEY...", "Press any key to continue",
                           "29 minutes 59 seconds left."}) {
    // Each of these must appear as a whole line of its own in the 40-column output.
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
}

}  // namespace
}  // namespace ashwicket
