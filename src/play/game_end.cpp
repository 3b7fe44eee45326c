#include "play/game_end.h"

#include <string>

#include "case/ending_texts.h"
#include "console/screen_buffer.h"
#include "game/page_waits.h"
#include "play/game_keeping.h"

namespace ashwicket {

namespace {

void ShowClosingPage(Console& console, std::span<const std::string_view> page) {
  console.Clear();
  for (std::string_view line : page) console.PrintLine(line);
  WaitForKey(console);
}

}  // namespace

void PresentEvidence(Game& game) {
  GameOver(game);
  Console& console = game.console;
  // For the rest of the run, the last message included.
  console.SetColours(Colour::Yellow, Colour::Blue);
  ShowClosingPage(console, FirstEndingPage());
  ShowClosingPage(console, SecondEndingPage());
  EndGame(console);
}

void TimeRanOut(Console& console) {
  console.Clear();
  for (std::string_view line : DeathPage()) console.PrintLine(line);
  console.Present();
  EndGame(console);
}

void InputRanOut(Console& console) {
  // Whatever the game was waiting for, no line will be read any more.
  console.WaitsFor(Wait::LineEnds);
  console.ResumeAutoPresent();
  EndGame(console);
}

void EndGame(Console& console) {
  console.MoveCursor(kRows, 1);
  console.Print(std::string(kColumns, ' '));
  console.MoveCursor(kRows, 1);
  PrintKeyLine(console, "Press any key to continue", KeyLineEnd::None);
  console.ResumeAutoPresent();
  WaitForKey(console, Wait::LastKey);
  throw GameEnded{0};
}

}  // namespace ashwicket
