#include "game/page_waits.h"

namespace ashwicket {

void DiscardWaitingCharacters(Console& console) {
  while (!console.PollCharacter().empty()) {
  }
}

void WaitForNextKey(Console& console) {
  console.WaitsFor(Wait::Key);
  while (console.PollCharacter().empty()) console.AwaitInput();
}

void WaitForKey(Console& console) {
  DiscardWaitingCharacters(console);
  WaitForNextKey(console);
}

}  // namespace ashwicket
