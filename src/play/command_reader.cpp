#include "play/command_reader.h"

#include "console/keys.h"
#include "game/countdown.h"
#include "game/page_waits.h"
#include "game/text_marks.h"
#include "play/game_end.h"
#include "play/game_keeping.h"

namespace ashwicket {

namespace {

constexpr int kCountdownRow = 2;
constexpr int kCountdownColumn = 32;

char UpperCase(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Letters and the space are typed as such; so are the full stop and the question mark, which
// the help word "?" and the Greens' names ("MRS. GREEN") need. Everything else is ignored.
bool IsTyped(int code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code == ' ' ||
         code == '.' || code == '?';
}

void EditLine(std::string& line, int code) {
  if (code == kKeyBackspace) {
    if (!line.empty()) line.pop_back();
  } else if (IsTyped(code)) {
    line.push_back(UpperCase(static_cast<char>(code)));
  }
}

// Both queues, until one round finds them empty together.
void EmptyKeyQueues(Console& console) {
  for (;;) {
    const int event = console.PollEvent();
    console.PollCharacter();
    const bool noCharacter = console.PollCharacter().empty();
    if (event == 0 && noCharacter) return;
  }
}

void DrawCountdown(Console& console, double remaining_s) {
  const CountdownParts left = SplitCountdown(remaining_s);
  console.MoveCursor(kCountdownRow, kCountdownColumn);
  MarkCountdown(console, remaining_s);
  console.PrintLine(FormatCountdown(left.minutes, left.seconds));
}

std::string ReadTimedLine(Game& game, LineInput* lines) {
  Console& console = game.console;
  const CursorPosition prompt = console.ReadCursor();
  console.SaveScreen();
  EmptyKeyQueues(console);
  const bool typedAhead = lines != nullptr && lines->HasLineTypedAhead();
  console.WaitsFor(typedAhead ? Wait::LineBeginsTypedAhead : Wait::LineBegins);
  std::string line;
  for (;;) {
    console.LimitPassRate();
    console.RestoreScreen();
    console.MoveCursor(prompt.row, prompt.column);
    console.PrintLine(line);
    int code = console.PollEvent();
    EditLine(line, code);
    const double remaining_s = game.state.deadline - console.ReadClock();
    DrawCountdown(console, remaining_s);
    if (remaining_s <= 0.0) {
      console.WaitsFor(Wait::LineEnds);
      GameOver(game);
      TimeRanOut(console);
    }
    if (const auto whole = lines != nullptr ? lines->TakeLine() : std::nullopt) {
      // A front-end that reads lines hands the whole line over: its characters pass the same
      // filter as typed keys, all in this one pass, and the line ends as Enter ends it.
      for (const char ch : *whole) EditLine(line, static_cast<unsigned char>(ch));
      code = kKeyEnter;
    }
    console.Present();
    if (code == kKeyEnter) break;
  }
  console.ResumeAutoPresent();
  console.WaitsFor(Wait::LineEnds);
  DiscardWaitingCharacters(console);
  return line;
}

}  // namespace

std::string NormaliseCommand(std::string_view line) {
  std::string command;
  for (char ch : line) command.push_back(UpperCase(ch));
  const auto last = command.find_last_not_of(' ');
  command.erase(last == std::string::npos ? 0 : last + 1);
  command.erase(0, command.find_first_not_of(' '));
  return command;
}

void ReadCommand(Game& game, LineInput* lines) {
  game.console.Print("> ");
  game.state.command = NormaliseCommand(ReadTimedLine(game, lines));
  MarkCommand(game.console, game.state.command);
}

}  // namespace ashwicket
