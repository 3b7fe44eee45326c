/*
 * Prints a page's key line, marked KeyLine first, and waits for keys: WaitForKey drains
 * typed-ahead characters, then WaitForNextKey reports the wait to the console and polls, awaiting
 * input, until one character arrives.
 */
#include "game/page_waits.h"

#include "game/text_marks.h"

namespace ashwicket {

void PrintKeyLine(Console& console, std::string_view text, KeyLineEnd end) {
  MarkText(console, TextRole::KeyLine);
  if (end == KeyLineEnd::LineEnd) {
    console.PrintLine(text);
  } else {
    console.Print(text);
  }
}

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
