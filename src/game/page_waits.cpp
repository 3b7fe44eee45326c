#include "game/page_waits.h"

namespace ashwicket {

void DiscardWaitingCharacters(Console& console) {
  while (!console.PollCharacter().empty()) {
  }
}

void WaitForNextKey(Console& console, Wait wait) {
  console.WaitsFor(wait);
  while (console.PollCharacter().empty()) console.AwaitInput();
}

void WaitForKey(Console& console, Wait wait) {
  DiscardWaitingCharacters(console);
  WaitForNextKey(console, wait);
}

}  // namespace ashwicket
