/*
 * Builds each turn's text from the drawn lines. The switch sorts the lines by role into what is
 * shown and what counts as the room. The room is then compared with the one last told. The answer
 * recorded by Commanded, PageTold or LinesTold then chooses between the nothing-happens line, the
 * time and the shown lines. The answer is reset to NoCommand here, so each command is answered by
 * one turn only.
 */
#include "play/narration/turn_told.h"

#include <utility>

#include "play/narration/plain_lines.h"

namespace ashwicket {

TurnText TurnTold::Tell(const std::vector<ScreenLine>& drawn, double remaining_s,
                        bool lineTypedAhead) {
  std::vector<std::string> lines;  // what this turn shows the player
  std::vector<std::string> room;   // of which the room's own lines and exits
  std::string exits;
  bool sawTitle = false;
  bool sawHint = false;
  for (const ScreenLine& line : drawn) {
    switch (line.role) {
      case TextRole::Title:
        // Only the words of the first title line are told, and only on the first turn that draws a
        // title; later turns skip it.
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
        // Room lines are kept in plain form, so a redraw that pads or spaces a line differently
        // does not count as a change below.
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

  const Answer answer = std::exchange(answer_, Answer::NoCommand);
  const bool changed = room != toldRoom_;
  TurnText turn;
  if (answer == Answer::Nothing && !changed) turn.said.emplace_back(kNothingHappens);
  if (auto time = time_.AtTurn(remaining_s, answer == Answer::EmptyLine, lineTypedAhead)) {
    turn.said.push_back(std::move(*time));
  }
  // The take's own line said what changed in the room; the player still knows the rest.
  if ((changed && answer != Answer::OwnLines) || answer == Answer::EmptyLine) {
    turn.shown = std::move(lines);
  }
  toldRoom_ = std::move(room);
  return turn;
}

void TurnTold::Commanded(std::string_view command) {
  answer_ = command.empty() ? Answer::EmptyLine : Answer::Nothing;
}

}  // namespace ashwicket
