// What the game says about the text it prints, where it prints it, for a reader who does not
// see the screen: what a drawing reads as, which line of a page already asks for a key, the
// countdown the reader draws and the command it took. The console carries a mark to its
// observers without reading it.
#pragma once

#include <string_view>
#include <variant>

#include "console/console.h"

namespace ashwicket {

// What printed text is, to a reader of the plain text.
enum class TextRole {
  Text,     // read as printed
  Title,    // drawn lettering: read once per game, as the words given with the mark
  Exits,    // a drawing of the exits: read after the room text, as "Exits: <words>."
  Hint,     // read once per game
  KeyLine,  // the page's own line asking for a key: no cue is needed after it
};

// The text printed from here on is this.
struct RoleMark {
  TextRole role = TextRole::Text;
  std::string_view words;  // what a drawing reads as
};
// The reader is about to draw its countdown with this much time left: a moment, not text.
struct CountdownMark {
  double remaining_s = 0.0;
};
// The reader took this command, normalised: what the player said, not text.
struct CommandMark {
  std::string_view command;
};

struct TextMark {
  std::variant<RoleMark, CountdownMark, CommandMark> what;
};

void MarkText(Console& console, TextRole role, std::string_view words = {});
void MarkCountdown(Console& console, double remaining_s);
void MarkCommand(Console& console, std::string_view command);

}  // namespace ashwicket
