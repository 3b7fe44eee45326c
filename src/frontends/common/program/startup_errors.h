// Why the full-screen game cannot start where it was started: one line each, within 80 columns
// once the program's name is before it, pointing to --plain, which needs no terminal at all.
// Pure and header-only.
#pragma once

#include <string>
#include <string_view>

namespace ashwicket {

enum class StartupProblem {
  NotATerminal,  // standard input or output is a file, a pipe, /dev/null
  NoTerm,        // TERM not set, or empty
  UnknownTerm,   // no terminal description of that name
  NoCursor,      // a description without cursor addressing ("dumb")
};

// 80 columns less "ashwicket: ".
inline constexpr std::size_t kStartupErrorWidth = 69;

inline std::string StartupError(StartupProblem problem, std::string_view term = {}) {
  constexpr std::string_view kWayOut = "; --plain plays the game as lines";
  // TERM as typed, but never a control character into the player's terminal, and cut short
  // rather than wrap the line.
  const auto named = [&](std::string_view before, std::string_view after) {
    std::string name;
    for (const char ch : term) name += ch >= ' ' && ch <= '~' ? ch : '?';
    const std::size_t room = kStartupErrorWidth - before.size() - after.size() - kWayOut.size();
    if (name.size() > room) name = name.substr(0, room - 3) + "...";
    return std::string(before) + name + std::string(after) + std::string(kWayOut);
  };
  switch (problem) {
    case StartupProblem::NotATerminal:
      return "input or output is not a terminal" + std::string(kWayOut);
    case StartupProblem::NoTerm:
      return "TERM is not set" + std::string(kWayOut);
    case StartupProblem::UnknownTerm:
      return named("unknown TERM=", "");
    case StartupProblem::NoCursor:
      return named("TERM=", ": no cursor movement");
  }
  return {};
}

}  // namespace ashwicket
