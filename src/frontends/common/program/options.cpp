// One table of options drives getopt_long, the checks of each value and the help text.
#include "frontends/common/program/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#ifndef ASHWICKET_VERSION
#error "ASHWICKET_VERSION must be defined by the build (the CMake project version)"
#endif
#ifndef ASHWICKET_GAME_KIND
#error "ASHWICKET_GAME_KIND must be defined by the build (packaging/game_facts.cmake)"
#endif

namespace ashwicket {

namespace {

enum OptionId : int {
  kHelp = 'h',
  kVersion = 256,  // beyond every character, so that getopt_long's answers cannot clash
  kTimeLimit,
  kTranscript,
  kWidth,
  kPlain,
  kFullscreen,
  kScale,
  kLook,
  kBright,
};

struct OptionSpec {
  OptionId id;
  const char* name;
  bool text;                  // accepted by ashwicket
  bool window;                // accepted by ashwicket-window
  std::string_view argument;  // the value's name in the help; empty for a switch
  std::string_view wants;     // what the value must be, for error messages
  std::string_view help;      // one line, or more separated by '\n'
};

// In the order the help lists them.
constexpr std::array kOptionTable{
    OptionSpec{kTimeLimit, "time-limit", true, true, "MINUTES", "a number of minutes from 1 to 999",
               "minutes to solve the case, 1 to 999 (default: 30)"},
    OptionSpec{kTranscript, "transcript", true, true, "FILE", "a file name",
               "write the game's text to FILE as it is played"},
    OptionSpec{kWidth, "width", true, true, "N", "a number of columns from 20 to 200",
               "re-flow the game's plain lines at N columns,\n"
               "  20 to 200 (for braille displays)"},
    OptionSpec{kPlain, "plain", true, false, "", "",
               "play in plain lines on standard input and output\n"
               "  (for screen readers, braille displays and pipes)"},
    OptionSpec{kFullscreen, "fullscreen", false, true, "", "",
               "start full screen (Alt+Enter switches back)"},
    OptionSpec{kScale, "scale", false, true, "N", "a number from 1 to 8",
               "draw the screen N times its size, 1 to 8\n"
               "  (default: the largest that fits the display)"},
    OptionSpec{kLook, "look", false, true, "vga|square", "vga or square",
               "vga: 9-dot cells at 4:3, as on a PC (default);\n"
               "  square: 8-dot cells on square pixels"},
    OptionSpec{kBright, "bright", true, true, "", "",
               "brighter text: dark grey drawn as light grey"},
    OptionSpec{kHelp, "help", true, true, "", "", "show this help and exit"},
    OptionSpec{kVersion, "version", true, true, "", "", "show the version and exit"},
};

constexpr std::string_view kShortOptions = ":h";  // ':' first: a missing value is reported as ':'
constexpr int kHelpColumn = 28;

bool Accepts(Program program, const OptionSpec& spec) {
  return program == Program::Text ? spec.text : spec.window;
}

const OptionSpec* FindById(int id) {
  for (const OptionSpec& spec : kOptionTable) {
    if (spec.id == id) return &spec;
  }
  return nullptr;
}

std::string HelpText(Program program) {
  const std::string name = ProgramName(program);
  std::string text = "Usage: " + name + " [OPTION]...\n";
  text += program == Program::Text ? "Play Ashwicket, " ASHWICKET_GAME_KIND ", in this terminal.\n"
                                   : "Play Ashwicket, " ASHWICKET_GAME_KIND ", in a window.\n";
  text +=
      "Walk the inn, take the evidence, question the witnesses and solve the case\n"
      "before the time runs out.\n\n";
  for (const OptionSpec& spec : kOptionTable) {
    if (!Accepts(program, spec)) continue;
    std::string left = spec.id == kHelp ? "  -h, --" : "      --";
    left += spec.name;
    if (!spec.argument.empty()) (left += ' ') += spec.argument;
    left.resize(std::max<std::size_t>(left.size() + 1, kHelpColumn), ' ');
    std::string_view help = spec.help;
    for (bool first = true; !help.empty(); first = false) {
      const std::size_t end = std::min(help.find('\n'), help.size());
      text += first ? left : std::string(kHelpColumn, ' ');
      (text += help.substr(0, end)) += '\n';
      help.remove_prefix(std::min(end + 1, help.size()));
    }
  }
  text +=
      "\nA game cut short from outside (a closed terminal or window, a signal) is kept\n"
      "and offered back at the next start, in either version; the manual says where.\n";
  text += program == Program::Text ? "\nThe window version is ashwicket-window.\n"
                                   : "\nThe terminal version is ashwicket.\n";
  text += "More in the manual: man 6 ashwicket\n";
  return text;
}

// A whole number within [low, high] and nothing else (no sign, no spaces, no fraction).
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Stores one option's value; false if the value is not what the option wants.
bool Store(OptionId id, std::string_view value, Options& options) {
  switch (id) {
    case kTimeLimit: {
      const auto minutes = WholeNumber(value, kMinLimitMinutes, kMaxLimitMinutes);
      if (minutes) options.limitMinutes = *minutes;
      return minutes.has_value();
    }
    case kTranscript:
      options.transcript = value;
      return !value.empty();
    case kWidth: {
      const auto width = WholeNumber(value, kMinWidth, kMaxWidth);
      if (width) options.width = *width;
      return width.has_value();
    }
    case kScale: {
      const auto scale = WholeNumber(value, kMinScale, kMaxScale);
      if (scale) options.scale = *scale;
      return scale.has_value();
    }
    case kLook:
      if (value == "vga") options.look = Look::Vga;
      if (value == "square") options.look = Look::Square;
      return value == "vga" || value == "square";
    case kPlain:
      options.plain = true;
      return true;
    case kFullscreen:
      options.fullscreen = true;
      return true;
    case kBright:
      options.bright = true;
      return true;
    case kHelp:
    case kVersion:
      break;
  }
  return true;
}

// The long option a failed argument names: "--tim=5" gives "tim".
std::string_view LongName(std::string_view argument) {
  argument.remove_prefix(std::min<std::size_t>(2, argument.size()));
  return argument.substr(0, argument.find('='));
}

// Why getopt_long refused an argument it could not match to any option.
std::string Unrecognised(Program program, std::string_view argument, int shortOption) {
  if (shortOption != 0) return std::string("unknown option '-") + char(shortOption) + "'";
  const std::string_view name = LongName(argument);
  std::vector<std::string_view> candidates;
  for (const OptionSpec& spec : kOptionTable) {
    if (Accepts(program, spec) && !name.empty() && std::string_view(spec.name).starts_with(name)) {
      candidates.push_back(spec.name);
    }
  }
  if (candidates.size() < 2) return "unknown option '--" + std::string(name) + "'";
  std::string message = "ambiguous option '--" + std::string(name) + "' (could be";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    message += i == 0 ? " --" : i + 1 == candidates.size() ? " or --" : ", --";
    message += candidates[i];
  }
  return message + ")";
}

// Why getopt_long refused an argument: `found` is its answer, ':' or '?', and `refusedId` the
// option it names (getopt's optopt), or 0.
std::string Refusal(Program program, int found, int refusedId, std::string_view argument) {
  // A value given to a switch (--plain=x) is '?' to glibc and ':' to the BSD getopt_long that
  // MinGW has: both are told by the option's own entry.
  const OptionSpec* refused = FindById(refusedId);
  if (found == ':' && refused != nullptr && !refused->argument.empty()) {
    return std::string("option '--") + refused->name + "' needs " + std::string(refused->wants);
  }
  if (refused != nullptr && refusedId != 0 && argument.starts_with("--")) {
    return std::string("option '--") + refused->name + "' takes no value";
  }
  return Unrecognised(program, argument, refusedId);
}

// What --help and --version print.
std::string Answer(Program program, OptionId id) {
  if (id == kHelp) return HelpText(program);
  return std::string(ProgramName(program)) + " " + ASHWICKET_VERSION + "\n";
}

// Stores one option's value; what is wrong with it, if it is not what the option wants.
std::optional<std::string> Take(const OptionSpec& spec, std::string_view value, Options& options) {
  if (spec.id == kTranscript && value == "-") {
    return "option '--transcript' needs a file name: standard output is the game's own ('./-' "
           "names a file called -)";
  }
  if (Store(spec.id, value, options)) return std::nullopt;
  const std::string option = std::string("option '--") + spec.name + "'";
  if (value.empty()) return option + " needs " + std::string(spec.wants);
  return option + ": '" + std::string(value) + "' is not " + std::string(spec.wants);
}

// getopt_long's list of the long options `program` accepts, ending in its empty entry.
std::vector<option> LongOptions(Program program) {
  std::vector<option> longOptions;
  for (const OptionSpec& spec : kOptionTable) {
    if (!Accepts(program, spec)) continue;
    longOptions.push_back(
        {spec.name, spec.argument.empty() ? no_argument : required_argument, nullptr, spec.id});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
  return longOptions;
}

// A command line refused: the problem and where to look, for standard error, and status 2.
ParsedCommandLine Fail(Program program, const std::string& problem) {
  ParsedCommandLine result;
  result.exitStatus = 2;
  const std::string name = ProgramName(program);
  result.err = name + ": " + problem + "\nTry '" + name + " --help'.\n";
  return result;
}

}  // namespace

const char* ProgramName(Program program) {
  return program == Program::Text ? "ashwicket" : "ashwicket-window";
}

ParsedCommandLine ParseOptions(Program program, std::span<char* const> args) {
  const std::vector<option> longOptions = LongOptions(program);
  // getopt_long keeps its place in globals: 0 starts a fresh scan (glibc), and we report
  // errors ourselves, naming the option.
  optind = 0;
  opterr = 0;
  const int argc = static_cast<int>(args.size());
  ParsedCommandLine result;
  for (;;) {
    const int found =
        getopt_long(argc, args.data(), kShortOptions.data(), longOptions.data(), nullptr);
    if (found == -1) break;
    if (found == ':' || found == '?') {
      return Fail(program,
                  Refusal(program, found, optopt, args[static_cast<std::size_t>(optind - 1)]));
    }
    const OptionSpec& spec = *FindById(found);
    if (spec.id == kHelp || spec.id == kVersion) {
      result.out = Answer(program, spec.id);
      result.exitStatus = 0;
      return result;
    }
    if (auto problem = Take(spec, optarg != nullptr ? optarg : "", result.options)) {
      return Fail(program, *problem);
    }
  }
  if (optind < argc) {
    return Fail(program, "unexpected argument '" +
                             std::string(args[static_cast<std::size_t>(optind)]) + "'");
  }
  return result;
}

ParsedCommandLine ReadCommandLine(Program program, int argc, char** argv) {
  ParsedCommandLine result = ParseOptions(program, std::span<char* const>(argv, argc));
  std::fputs(result.err.c_str(), stderr);
  if (!result.out.empty()) {
    // Help or a version that could not be written (a full disk, a closed output) is a failure,
    // not a silent success.
    errno = 0;
    const bool written = std::fputs(result.out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (!written) {
      std::fprintf(stderr, "%s: cannot write to standard output: %s\n", ProgramName(program),
                   std::strerror(errno != 0 ? errno : EIO));
      result.exitStatus = 1;
    }
  }
  return result;
}

}  // namespace ashwicket
