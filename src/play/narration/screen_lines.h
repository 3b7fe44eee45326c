// The lines the game printed since they were last taken, each with what the game marked it as:
// the narration's record of the screen, built from the console's events alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/text_marks.h"

namespace ashwicket {

struct ScreenLine {
  TextRole role = TextRole::Text;
  std::string text;   // as printed
  std::string words;  // the mark's words, for drawings
};

class ScreenLines {
 public:
  void Printed(std::string_view text, bool lineEnd);
  // Blanks printed and left by a cursor move only wipe part of the screen: not a line to read.
  void CursorMoved();
  // The text printed from here on is this; a line begun before it ends here.
  void Marked(const RoleMark& mark);
  // The screen was cleared: what follows is ordinary text again.
  void Cleared() { Marked({}); }

  // The lines so far, a line begun included, and forgets them.
  std::vector<ScreenLine> TakeAll();
  // The whole lines so far, and forgets them; a line begun stays.
  std::vector<ScreenLine> TakeWhole();
  // The line begun and not ended (the prompt), and forgets it.
  std::string TakeBegun();
  void Forget();

 private:
  void EndBegunLine();

  TextRole role_ = TextRole::Text;
  std::string words_;
  std::vector<ScreenLine> lines_;
  std::string begun_;  // printed since the last line end
};

}  // namespace ashwicket
