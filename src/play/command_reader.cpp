#include "play/command_reader.h"

#include <cmath>

#include "console/keys.h"
#include "game/narration.h"
#include "play/game_end.h"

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
  // Deadline and clock are whole milliseconds, but their difference in floating point can fall
  // a hair short of a whole minute (1739.99999...), which would read 28:60.000. Splitting the
  // whole milliseconds keeps the seconds below 60.
  const double remaining_ms = std::round(remaining_s * 1000.0);
  const double minutes = std::trunc(remaining_ms / 60000.0);
  const float seconds = static_cast<float>((remaining_ms - 60000.0 * minutes) / 1000.0);
  console.MoveCursor(kCountdownRow, kCountdownColumn);
  MarkCountdown(console, remaining_s);
  console.PrintCountdown(minutes, seconds);
}

std::string ReadTimedLine(Game& game) {
  Console& console = game.console;
  const CursorPosition prompt = console.ReadCursor();
  console.SaveScreen();
  EmptyKeyQueues(console);
  console.WaitsFor(Wait::LineBegins);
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
      TimeRanOut(console);
    }
    if (const auto whole = console.TakeLine()) {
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
  while (!console.PollCharacter().empty()) {
  }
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

void ReadCommand(Game& game) {
  game.console.Print("> ");
  game.state.command = NormaliseCommand(ReadTimedLine(game));
  MarkCommand(game.console, game.state.command);
}

}  // namespace ashwicket
