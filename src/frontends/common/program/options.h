// The command line of both programs: what a player can ask for before the game starts, parsed
// once (getopt_long) from one table of options, so that the two programs and their help agree.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "frontends/common/pixels/look_geometry.h"
#include "game/game_state.h"

namespace ashwicket {

// Which program reads the command line; each accepts only the options that mean something to it.
// Text: ashwicket, the text program (the terminal, plain play, the Windows console). Window:
// ashwicket-window.
enum class Program { Text, Window };

// The accepted ranges, shared with any other edition of the game (the time limit's with the game:
// game/game_state.h).
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;
// --width: narrower, the game's longest words and its cues would not fit.
inline constexpr int kMinWidth = 20;
inline constexpr int kMaxWidth = 200;

struct Options {
  int limitMinutes = kDefaultLimitMinutes;
  std::string transcript;  // empty: no transcript
  int width = 0;           // the plain text re-flowed at this many columns; 0: the game's lines
  bool bright = false;     // dark grey text drawn as light grey (not in --plain)
  bool plain = false;      // terminal program only
  // The window program only.
  bool fullscreen = false;
  int scale = 0;  // 0: the largest that fits the screen
  Look look = Look::Vga;
};

// What a command line comes to: either options to play with, or text to print and a status to
// end with at once (--help, --version, a bad option).
struct ParsedCommandLine {
  Options options;
  std::optional<int> exitStatus;  // set: do not play, end with this status
  std::string out;                // for standard output
  std::string err;                // for standard error
};

// The program's name as the player types it: "ashwicket" or "ashwicket-window".
const char* ProgramName(Program program);

// Pure apart from getopt's own globals, which it resets; `args` begins with the program's name.
ParsedCommandLine ParseOptions(Program program, std::span<char* const> args);

// For main: parses, prints `out` and `err`, and hands back the result; with exitStatus set, main
// ends at once, before anything touches the terminal or opens a window.
ParsedCommandLine ReadCommandLine(Program program, int argc, char** argv);

}  // namespace ashwicket
