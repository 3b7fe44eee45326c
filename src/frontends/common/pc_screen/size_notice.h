// What a terminal too small for the game's screen shows instead of it, fitted to that
// terminal: the size it needs, what to do (Backspace, when it is a typed line that does not
// fit), how to leave, and the mode that fits any window.
// Pure and header-only.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_buffer.h"

namespace ashwicket {

// The words of the paragraphs wrapped to `columns`, at most `rows` lines; a word longer than
// a line is cut.
inline std::vector<std::string> WrapParagraphs(const std::vector<std::string>& paragraphs, int rows,
                                               int columns) {
  std::vector<std::string> lines;
  if (rows <= 0 || columns <= 0) return lines;
  const auto width = static_cast<std::size_t>(columns);
  for (const std::string& paragraph : paragraphs) {
    std::string line;
    std::string_view rest = paragraph;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      std::string_view word = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
      if (word.empty()) continue;
      while (!word.empty()) {
        const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
        if (needed <= width) {
          if (!line.empty()) line += ' ';
          line += word;
          word = {};
        } else if (line.empty()) {
          line = word.substr(0, width);
          word.remove_prefix(width);
          lines.push_back(std::move(line));
          line.clear();
        } else {
          lines.push_back(std::move(line));
          line.clear();
        }
      }
    }
    lines.push_back(std::move(line));
  }
  if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));
  return lines;
}

// The fewest rows the game plays in: its screens leave rows 23 and 24 blank (the turn screen's
// prompt is on row 22 at the lowest), but for a command line typed past the end of the
// prompt's row. A notice asking for fewer would come back at the next screen.
inline constexpr int kFewestRows = 23;

// What does not fit: the game's screen, or the command line being typed, without which the
// screen would fit.
enum class Overflow { Screen, TypedLine };

// The notice for a terminal of `rows` x `columns` showing a screen that needs `neededRows`
// (see RowsNeeded) and the full width.
inline std::vector<std::string> SizeNoticeLines(int rows, int columns, int neededRows,
                                                Overflow overflow) {
  const auto size = [](int c, int r) {
    return std::to_string(c) + " columns by " + std::to_string(r) + " rows";
  };
  const std::string has = "This one has " + size(columns, rows) + ".";
  const std::string leave =
      "Ctrl-C leaves the game. ashwicket --plain plays it as lines in any window.";
  if (overflow == Overflow::TypedLine) {
    return WrapParagraphs(
        {"The command being typed needs a terminal of at least " + size(kColumns, neededRows) + ".",
         has, "", "Backspace brings the game back, and so does a larger window.", leave},
        rows, columns);
  }
  return WrapParagraphs(
      {"Ashwicket needs a terminal of at least " +
           size(kColumns, std::max(neededRows, kFewestRows)) + ".",
       has, "", "Please make the window larger: the game goes on as soon as it fits.", leave},
      rows, columns);
}

}  // namespace ashwicket
