#include "play/narration/turn_told.h"

#include "play/narration/plain_lines.h"

namespace ashwicket {

std::vector<std::string> TurnTold::Tell(const std::vector<ScreenLine>& drawn) {
  std::vector<std::string> lines;  // what this turn shows the player
  std::vector<std::string> room;   // of which the room's own lines and exits
  std::string exits;
  bool sawTitle = false;
  bool sawHint = false;
  for (const ScreenLine& line : drawn) {
    switch (line.role) {
      case TextRole::Title:
        if (title_ == Once::Due && !sawTitle) lines.push_back(line.words);
        sawTitle = true;
        break;
      case TextRole::Exits:
        exits = "Exits: " + line.words + ".";
        break;
      case TextRole::Hint:
        if (hint_ == Once::Due && !IsBlank(line.text)) lines.push_back(line.text);
        sawHint = true;
        break;
      case TextRole::Text:
      case TextRole::KeyLine:
        lines.push_back(line.text);
        if (!IsBlank(Plain(line.text))) room.push_back(Plain(line.text));
        break;
    }
  }
  if (sawTitle) title_ = Once::Said;
  if (sawHint) hint_ = Once::Said;
  if (!exits.empty()) {
    lines.push_back(exits);
    room.push_back(exits);
  }
  const bool tell = room != toldRoom_ || askedAgain_;
  askedAgain_ = false;
  if (!tell) return {};
  toldRoom_ = std::move(room);
  return lines;
}

void TurnTold::Commanded(std::string_view command) {
  if (command.empty()) askedAgain_ = true;
}

}  // namespace ashwicket
