#include "case/ending.h"

#include "case/ending_texts.h"
#include "game/page_waits.h"

namespace ashwicket {

namespace {

void ShowClosingPage(Console& console, std::span<const std::string_view> page) {
  console.Clear();
  for (std::string_view line : page) console.PrintLine(line);
  WaitForKey(console);
}

}  // namespace

void PresentEvidence(Game& game) {
  Console& console = game.console;
  // For the rest of the run, the last message included.
  console.SetColours(Colour::Yellow, Colour::Blue);
  ShowClosingPage(console, FirstEndingPage());
  ShowClosingPage(console, SecondEndingPage());
  EndGame(console);
}

}  // namespace ashwicket
