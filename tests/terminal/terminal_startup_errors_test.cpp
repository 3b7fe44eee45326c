// The one-line reasons the full-screen game gives for not starting, each pointing to --plain.
#include <gtest/gtest.h>

#include <string>

#include "frontends/common/program/startup_errors.h"

namespace ashwicket::terminal {
namespace {

TEST(TerminalStartupErrors, OneLineEachWithin80ColumnsNamingPlain) {
  struct Case {
    StartupProblem problem;
    std::string term;
    std::string said;
  };
  const Case cases[] = {
      {StartupProblem::NotATerminal, "",
       "input or output is not a terminal; --plain plays the game as lines"},
      {StartupProblem::NoTerm, "", "TERM is not set; --plain plays the game as lines"},
      {StartupProblem::UnknownTerm, "no-such-terminal",
       "unknown TERM=no-such-terminal; --plain plays the game as lines"},
      {StartupProblem::NoCursor, "dumb",
       "TERM=dumb: no cursor movement; --plain plays the game as lines"},
      // A name too long for the line is cut; control characters never reach the terminal.
      {StartupProblem::UnknownTerm, std::string(100, 'x'),
       "unknown TERM=" + std::string(20, 'x') + "...; --plain plays the game as lines"},
      {StartupProblem::NoCursor, "a\x1b[2Jb\n",
       "TERM=a?[2Jb?: no cursor movement; --plain plays the game as lines"},
  };
  for (const Case& c : cases) {
    const std::string said = StartupError(c.problem, c.term);
    EXPECT_EQ(said, c.said);
    EXPECT_LE(("ashwicket: " + said).size(), 80u) << said;
  }
}

}  // namespace
}  // namespace ashwicket::terminal
