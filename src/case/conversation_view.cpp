/*
 * Clears the screen, prints a page's passage and, only when the page has hints, one empty line
 * before them, then waits for a key.
 */
#include "case/conversation_view.h"

#include "game/page_waits.h"

namespace ashwicket {

void ShowConversationPage(Game& game, const ConversationPage& page) {
  Console& console = game.console;
  console.Clear();
  for (std::string_view line : page.passage) console.PrintLine(line);
  if (!page.hints.empty()) {
    console.PrintLine();
    for (std::string_view hint : page.hints) console.PrintLine(hint);
  }
  WaitForKey(console);
}

}  // namespace ashwicket
