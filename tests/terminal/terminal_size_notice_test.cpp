// The notice for a terminal too small for the game.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontends/common/size_notice.h"

namespace ashwicket::terminal {
namespace {

TEST(TerminalSizeNotice, SaysWhatTheTerminalHasAndNeedsHowToLeaveAndWhatFitsAnyWindow) {
  const std::vector<std::string> lines = SizeNoticeLines(20, 80);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Ashwicket needs a terminal of at least 80 columns by 25 rows.",
                       "This one has 80 columns by 20 rows.",
                       "",
                       "Please make the window larger: the game goes on as soon as it fits.",
                       "Ctrl-C leaves the game. ashwicket --plain plays it as lines in any window.",
                   }));
}

TEST(TerminalSizeNotice, FitsAnyTerminal) {
  for (const auto& [rows, columns] : {std::pair{24, 80}, {10, 20}, {3, 7}, {1, 1}, {40, 5}}) {
    const std::vector<std::string> lines = SizeNoticeLines(rows, columns);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(rows)) << rows << "x" << columns;
    EXPECT_FALSE(lines.empty()) << rows << "x" << columns;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << rows << "x" << columns;
    }
  }
  EXPECT_TRUE(SizeNoticeLines(0, 80).empty());
}

TEST(TerminalSizeNotice, WrapsAtWordsAndCutsOnlyOverlongOnes) {
  EXPECT_EQ(WrapParagraphs({"one two three", "", "abcdefgh"}, 10, 5),
            (std::vector<std::string>{"one", "two", "three", "", "abcde", "fgh"}));
}

}  // namespace
}  // namespace ashwicket::terminal
