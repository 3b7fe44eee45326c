// The command line of both programs: what each accepts, what it refuses and how it says so.
#include "frontends/common/program/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace ashwicket {
namespace {

// The strings live in storage while args holds pointers into their buffers, so storage must
// outlive the call. The program's name comes first, as argv[0] does. The trailing nullptr is kept
// in the vector but left out of the span by the size - 1.
ParsedCommandLine Parse(Program program, std::initializer_list<const char*> words) {
  std::vector<std::string> storage{ProgramName(program)};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> args;
  for (std::string& word : storage) args.push_back(word.data());
  args.push_back(nullptr);  // as in a real argv
  return ParseOptions(program, std::span<char* const>(args.data(), args.size() - 1));
}

// The settings expected from one accepted command line. A scale of 0 and Look::Vga are what the
// cases expect when those options are not given.
struct GoodCase {
  Program program;
  std::initializer_list<const char*> words;
  int limitMinutes;
  std::string transcript;
  bool plain;
  bool fullscreen;
  int scale;
  Look look;
};

// Besides the defaults (30 minutes, no transcript, every switch off), the cases show several
// things. A later --time-limit overrides an earlier one (5 then 7 gives 7). Leading zeros are read
// as decimal ("030" gives 30). A unique prefix such as "--time" is accepted. A value that begins
// with '-' can be passed after '=' or written as "./-".
TEST(Options, GoodCommandLinesGiveTheirSettings) {
  constexpr auto T = Program::Text;
  constexpr auto W = Program::Window;
  const GoodCase cases[] = {
      {T, {}, 30, "", false, false, 0, Look::Vga},
      {W, {}, 30, "", false, false, 0, Look::Vga},
      {T, {"--time-limit", "45"}, 45, "", false, false, 0, Look::Vga},
      {T, {"--time-limit=1"}, 1, "", false, false, 0, Look::Vga},
      {T, {"--time-limit", "999"}, 999, "", false, false, 0, Look::Vga},
      {T, {"--time-limit", "030"}, 30, "", false, false, 0, Look::Vga},
      {T, {"--time-limit", "5", "--time-limit", "7"}, 7, "", false, false, 0, Look::Vga},
      {T, {"--time", "12"}, 12, "", false, false, 0, Look::Vga},  // a unique prefix
      {T, {"--transcript", "game.txt"}, 30, "game.txt", false, false, 0, Look::Vga},
      {T, {"--transcript=-x"}, 30, "-x", false, false, 0, Look::Vga},
      {T, {"--transcript", "./-"}, 30, "./-", false, false, 0, Look::Vga},
      {T,
       {"--plain", "--transcript", "t", "--time-limit", "60"},
       60,
       "t",
       true,
       false,
       0,
       Look::Vga},
      {W, {"--fullscreen"}, 30, "", false, true, 0, Look::Vga},
      {W, {"--scale", "1"}, 30, "", false, false, 1, Look::Vga},
      {W, {"--scale=8", "--look", "square"}, 30, "", false, false, 8, Look::Square},
      {W,
       {"--look=vga", "--time-limit", "2", "--fullscreen", "--transcript", "w.txt"},
       2,
       "w.txt",
       false,
       true,
       0,
       Look::Vga},
  };
  for (const GoodCase& c : cases) {
    // The words are printed with each failure, so the message names the case that broke.
    const std::string where =
        ::testing::PrintToString(std::vector<std::string>(c.words.begin(), c.words.end()));
    const ParsedCommandLine parsed = Parse(c.program, c.words);
    // ASSERT rather than EXPECT, so the options are not checked after a refused parse; the error
    // text is shown instead.
    ASSERT_FALSE(parsed.exitStatus.has_value()) << where << ": " << parsed.err;
    EXPECT_EQ(parsed.out, "") << where;
    EXPECT_EQ(parsed.err, "") << where;
    const Options& o = parsed.options;
    EXPECT_EQ(o.limitMinutes, c.limitMinutes) << where;
    EXPECT_EQ(o.transcript, c.transcript) << where;
    EXPECT_EQ(o.plain, c.plain) << where;
    EXPECT_EQ(o.fullscreen, c.fullscreen) << where;
    EXPECT_EQ(o.scale, c.scale) << where;
    EXPECT_EQ(o.look, c.look) << where;
  }
}

// The same switch is accepted by both programs, combines with other options, and is refused with
// status 2 when given a value.
TEST(Options, BrightIsASwitchOfBothPrograms) {
  for (const Program program : {Program::Text, Program::Window}) {
    EXPECT_FALSE(Parse(program, {}).options.bright);
    const ParsedCommandLine parsed = Parse(program, {"--bright", "--time-limit", "5"});
    ASSERT_FALSE(parsed.exitStatus.has_value()) << parsed.err;
    EXPECT_TRUE(parsed.options.bright);
    EXPECT_EQ(parsed.options.limitMinutes, 5);
    EXPECT_EQ(Parse(program, {"--bright=yes"}).exitStatus, 2);
  }
}

// Plain play and the transcript re-flowed for a braille display of so many cells.
TEST(Options, WidthIsANumberOfColumnsForBothPrograms) {
  // A width of 0 means none was given. The bounds 20 and 200 are both accepted here, and the bad
  // cases refuse 19 and 201.
  for (const Program program : {Program::Text, Program::Window}) {
    EXPECT_EQ(Parse(program, {}).options.width, 0) << "the game's own lines";
    for (const int width : {20, 40, 200}) {
      const std::string value = std::to_string(width);
      const ParsedCommandLine parsed = Parse(program, {"--width", value.c_str()});
      ASSERT_FALSE(parsed.exitStatus.has_value()) << parsed.err;
      EXPECT_EQ(parsed.options.width, width);
    }
  }
}

struct BadCase {
  Program program;
  std::initializer_list<const char*> words;
  // Only the problem is given per case; the loop adds the program name before it and the "Try ...
  // --help" line after it.
  const char* problem;  // the first line, after "<program>: "
};

// Two kinds of message appear. A missing or empty value gives "needs ...", while a value that is
// present but wrong is quoted back as given, spaces and signs included. The case with twenty
// digits expects the same message as any other out-of-range number, not an overflow.
TEST(Options, BadCommandLinesNameTheOptionAndEndWithStatus2) {
  constexpr auto T = Program::Text;
  constexpr auto W = Program::Window;
  const BadCase cases[] = {
      {T, {"--time-limit"}, "option '--time-limit' needs a number of minutes from 1 to 999"},
      {T, {"--time-limit="}, "option '--time-limit' needs a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "0"},
       "option '--time-limit': '0' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "1000"},
       "option '--time-limit': '1000' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "-5"},
       "option '--time-limit': '-5' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "+5"},
       "option '--time-limit': '+5' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "2.5"},
       "option '--time-limit': '2.5' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", " 5"},
       "option '--time-limit': ' 5' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "99999999999999999999"},
       "option '--time-limit': '99999999999999999999' is not a number of minutes from 1 to 999"},
      {T,
       {"--time-limit", "ten"},
       "option '--time-limit': 'ten' is not a number of minutes from 1 to 999"},
      {T, {"--transcript"}, "option '--transcript' needs a file name"},
      {T, {"--transcript", ""}, "option '--transcript' needs a file name"},
      {W,
       {"--transcript", "-"},
       "option '--transcript' needs a file name: standard output is the game's own ('./-' names "
       "a file called -)"},
      {T, {"--plain=yes"}, "option '--plain' takes no value"},
      {T, {"--help=me"}, "option '--help' takes no value"},
      {T, {"--colour"}, "unknown option '--colour'"},
      {T, {"--colour=red"}, "unknown option '--colour'"},
      {T, {"-x"}, "unknown option '-x'"},
      {T, {"--t", "5"}, "ambiguous option '--t' (could be --time-limit or --transcript)"},
      {T, {"game.txt"}, "unexpected argument 'game.txt'"},
      {T, {"--", "--plain"}, "unexpected argument '--plain'"},
      // Options of the other program.
      {T, {"--fullscreen"}, "unknown option '--fullscreen'"},
      {T, {"--scale", "2"}, "unknown option '--scale'"},
      {T, {"--look", "vga"}, "unknown option '--look'"},
      {W, {"--plain"}, "unknown option '--plain'"},
      {W, {"--scale"}, "option '--scale' needs a number from 1 to 8"},
      {W, {"--scale", "0"}, "option '--scale': '0' is not a number from 1 to 8"},
      {W, {"--scale", "9"}, "option '--scale': '9' is not a number from 1 to 8"},
      {W, {"--look"}, "option '--look' needs vga or square"},
      {T, {"--width", "19"}, "option '--width': '19' is not a number of columns from 20 to 200"},
      {W, {"--width=201"}, "option '--width': '201' is not a number of columns from 20 to 200"},
      {T,
       {"--width", "forty"},
       "option '--width': 'forty' is not a number of columns from 20 to 200"},
      {T, {"--width"}, "option '--width' needs a number of columns from 20 to 200"},
      {W, {"--look", "VGA"}, "option '--look': 'VGA' is not vga or square"},
      {W, {"--look", "ega"}, "option '--look': 'ega' is not vga or square"},
      {W, {"--fullscreen=1"}, "option '--fullscreen' takes no value"},
      // The first problem stops the parse, even before --help.
      {W, {"--scale", "0", "--help"}, "option '--scale': '0' is not a number from 1 to 8"},
  };
  for (const BadCase& c : cases) {
    const std::string where =
        ::testing::PrintToString(std::vector<std::string>(c.words.begin(), c.words.end()));
    const ParsedCommandLine parsed = Parse(c.program, c.words);
    const std::string name = ProgramName(c.program);
    // Every refusal writes nothing to standard output and exactly two lines to standard error.
    EXPECT_EQ(parsed.exitStatus, 2) << where;
    EXPECT_EQ(parsed.out, "") << where;
    EXPECT_EQ(parsed.err, name + ": " + c.problem + "\nTry '" + name + " --help'.\n") << where;
  }
}

// listed holds substrings the help must contain; absent holds substrings that would mean the other
// program's options leaked in.
TEST(Options, HelpListsEachProgramsOwnOptionsAndEndsWithStatus0) {
  struct Case {
    Program program;
    std::initializer_list<const char*> words;
    std::vector<std::string> listed;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {Program::Text,
       {"--help"},
       {"Usage: ashwicket [OPTION]...", "--time-limit MINUTES", "--transcript FILE", "--plain",
        "--width N", "braille", "--bright", "-h, --help", "--version"},
       {"--fullscreen", "--scale", "--look"}},
      {Program::Text, {"-hx"}, {"Usage: ashwicket [OPTION]..."}, {}},
      {Program::Text, {"--plain", "-h", "--bogus"}, {"Usage: ashwicket [OPTION]..."}, {}},
      {Program::Window,
       {"--help"},
       {"Usage: ashwicket-window [OPTION]...", "--time-limit MINUTES", "--transcript FILE",
        "--width N", "--fullscreen", "--scale N", "--look vga|square", "--bright", "-h, --help",
        "--version"},
       {"--plain"}},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = Parse(c.program, c.words);
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_EQ(parsed.err, "");
    for (const std::string& text : c.listed)
      EXPECT_NE(parsed.out.find(text), std::string::npos) << text;
    for (const std::string& text : c.absent)
      EXPECT_EQ(parsed.out.find(text), std::string::npos) << text;
    // Every line fits an 80-column terminal.
    std::size_t start = 0;
    // Each pass measures the line from start to the next '\n' and then moves past it. A line
    // without a final '\n' is never measured, which is why start is checked after the loop.
    for (std::size_t end; (end = parsed.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
      EXPECT_LT(end - start, 80u) << parsed.out.substr(start, end - start);
    }
    // If the help ended without a line end, start would stop short of the text's size.
    EXPECT_EQ(start, parsed.out.size()) << "the help ends with a line end";
  }
}

TEST(Options, VersionNamesTheProgramAndTheProjectVersion) {
  for (Program program : {Program::Text, Program::Window}) {
    const ParsedCommandLine parsed = Parse(program, {"--version"});
    EXPECT_EQ(parsed.exitStatus, 0);
    EXPECT_EQ(parsed.err, "");
    // The version line is the program's name, one space, the version from ASHWICKET_TEST_VERSION
    // and a line end, with nothing on standard error.
    EXPECT_EQ(parsed.out, std::string(ProgramName(program)) + " " + ASHWICKET_TEST_VERSION + "\n");
  }
}

}  // namespace
}  // namespace ashwicket
