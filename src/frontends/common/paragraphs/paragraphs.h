// The game's plain lines as paragraphs that can be re-flowed: the browser's log (which the page
// flows to its width) and plain play and the transcript at --width (for braille displays).
// The game breaks its prose to fit 80 columns; on a phone or a 40-cell display those breaks
// would fall in the middle of every other line, and a screen reader would pause mid-sentence
// at each. A line the game broke in mid-sentence runs on into the next line of prose;
// everything else (the banner's words, hint lines, the help page, the exits, the question
// lists, the time) stays a line of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ashwicket {

// Whether `line` was broken in mid-sentence and `next` goes on with it: a long line without an
// end of sentence, followed by a line of prose (a letter first, not all capitals).
bool RunsOn(std::string_view line, std::string_view next);

class Paragraphs {
 public:
  // The next line (UTF-8, without its end; an empty one ends a paragraph). Returns the
  // paragraph it completed, if it completed one.
  std::optional<std::string> Add(std::string_view line);
  // What is held, now that the update is complete.
  std::optional<std::string> Finish();

 private:
  std::string paragraph_;
  std::string lastLine_;  // of paragraph_, as the game broke it
};

}  // namespace ashwicket
