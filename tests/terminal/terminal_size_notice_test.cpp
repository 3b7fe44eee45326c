// The notice for a terminal too small for the game.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontends/common/pc_screen/size_notice.h"

namespace ashwicket::terminal {
namespace {

// A 20-row, 80-column terminal showing a screen that needs 25 rows gets the notice in full: what
// is needed, what it has, a blank line between, the advice, and the two ways out.
TEST(TerminalSizeNotice, SaysWhatTheTerminalHasAndNeedsHowToLeaveAndWhatFitsAnyWindow) {
  const std::vector<std::string> lines = SizeNoticeLines(20, 80, 25, Overflow::Screen);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Ashwicket needs a terminal of at least 80 columns by 25 rows.",
                       "This one has 80 columns by 20 rows.",
                       "",
                       "Please make the window larger: the game goes on as soon as it fits.",
                       "Ctrl-C leaves the game. ashwicket --plain plays it as lines in any window.",
                   }));
}

// The size asked for is the one this screen needs, but never fewer rows than the game's other
// screens need; a line typed too long needs exactly its rows, and Backspace takes it back.
TEST(TerminalSizeNotice, NamesTheSizeThisScreenNeeds) {
  // neededRows is what the screen itself asks for; first and advice are the expected first and
  // fourth lines of the notice.
  struct Case {
    int neededRows;
    Overflow overflow;
    std::string first;
    std::string advice;
  };
  const std::string larger = "Please make the window larger: the game goes on as soon as it fits.";
  const std::string backspace = "Backspace brings the game back, and so does a larger window.";
  // For Overflow::Screen the request has a floor of 23 rows, so 17 and 23 both name 23 while 24
  // names 24; for Overflow::TypedLine, 21 stays 21, so the floor is not applied there, and the
  // wording and advice change too.
  const Case cases[] = {
      {17, Overflow::Screen, "Ashwicket needs a terminal of at least 80 columns by 23 rows.",
       larger},
      {23, Overflow::Screen, "Ashwicket needs a terminal of at least 80 columns by 23 rows.",
       larger},
      {24, Overflow::Screen, "Ashwicket needs a terminal of at least 80 columns by 24 rows.",
       larger},
      {24, Overflow::TypedLine,
       "The command being typed needs a terminal of at least 80 columns by 24 rows.", backspace},
      {21, Overflow::TypedLine,
       "The command being typed needs a terminal of at least 80 columns by 21 rows.", backspace},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = SizeNoticeLines(20, 80, c.neededRows, c.overflow);
    // Five lines are asserted first, so that indexing lines[3] below cannot run past the end.
    ASSERT_EQ(lines.size(), 5u) << c.first;
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], "This one has 80 columns by 20 rows.");
    EXPECT_EQ(lines[3], c.advice);
  }
}

TEST(TerminalSizeNotice, FitsAnyTerminal) {
  // Sizes down to 1x1 and a 5-column strip: the notice is cut to at most one line per row and one
  // character per column, but never to nothing.
  for (const auto& [rows, columns] : {std::pair{24, 80}, {10, 20}, {3, 7}, {1, 1}, {40, 5}}) {
    const std::vector<std::string> lines = SizeNoticeLines(rows, columns, 25, Overflow::TypedLine);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(rows)) << rows << "x" << columns;
    EXPECT_FALSE(lines.empty()) << rows << "x" << columns;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << rows << "x" << columns;
    }
  }
  // With no rows at all there is nowhere to put a line, so the notice is empty rather than one
  // line long.
  EXPECT_TRUE(SizeNoticeLines(0, 80, 25, Overflow::Screen).empty());
}

TEST(TerminalSizeNotice, WrapsAtWordsAndCutsOnlyOverlongOnes) {
  // With lines of at most 5 characters, "one two" (7) breaks at the space, "three" fills exactly
  // 5, the empty paragraph stays an empty line, and the 8-letter word has no space to break at, so
  // it is cut into 5 and 3.
  EXPECT_EQ(WrapParagraphs({"one two three", "", "abcdefgh"}, 10, 5),
            (std::vector<std::string>{"one", "two", "three", "", "abcde", "fgh"}));
}

}  // namespace
}  // namespace ashwicket::terminal
