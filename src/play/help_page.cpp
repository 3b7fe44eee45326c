/*
 * Shows the fixed help text, fourteen lines ending in a blank, on a cleared screen, followed by
 * the default key line. ShowHelp waits with WaitForNextKey rather than WaitForKey, so a key typed
 * ahead turns the page at once. The list is plain text and is not built from the dispatch table.
 */
#include "play/help_page.h"

#include <array>
#include <string_view>

#include "game/page_waits.h"

namespace ashwicket {

namespace {

constexpr std::array<std::string_view, 14> kHelpPage = {
    "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...",
    "",
    "LOOK                         - CHECK FOR AVAILABLE EXITS",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "READ (OBJECT)                - READ AN OBJECT",
    "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
    "TALK                         - TALK TO SOMEONE",
    "PRESENT EVIDENCE             - WHEN YOU THINK YOU'VE SOLVED THE CASE",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
    "",
};

}  // namespace

void ShowHelp(Game& game) {
  game.console.Clear();
  for (std::string_view line : kHelpPage) game.console.PrintLine(line);
  PrintKeyLine(game.console);
  WaitForNextKey(game.console);
}

}  // namespace ashwicket
