/*
 * Maps each normalised command to a game operation through a constexpr table of CommandTests.
 * DispatchCommand walks the table in order. A test matches when the command equals one of its up
 * to four words, the current room fits, and its item, if any, is not carried. On a match, Run
 * switches on the handler and passes along the test's item, direction or page. The quit and
 * accusation handlers never return, and a move that succeeds stops the walk. The small constexpr
 * builders fill in only the fields each kind of test needs.
 */
#include "play/dispatch.h"

#include <algorithm>

#include "case/conversation_view.h"
#include "case/conversations.h"
#include "case/evidence.h"
#include "play/game_end.h"
#include "play/game_keeping.h"
#include "play/help_page.h"

namespace ashwicket {

namespace {

using Words = std::array<std::string_view, 4>;

// Movement tests hold in any room and carry no item, so nothing the player carries can block them.
constexpr CommandTest Move(Words words, Direction direction) {
  return {words, kAnyRoom, Handler::MovePlayer, std::nullopt, direction};
}
// Only the first word slot is used; the other three stay empty and never match.
constexpr CommandTest Examine(std::string_view words, int room, Item item) {
  return {{words}, room, Handler::ExamineEvidence, item};
}
// A witness answers in the witness's own room.
constexpr CommandTest Converse(std::string_view words, const Witness& witness, int page) {
  // page comes after item and direction in CommandTest, so it is set after the brace list, which
  // leaves item empty and direction North.
  CommandTest test{{words}, witness.room, Handler::ShowConversationPage};
  test.page = page;
  return test;
}
constexpr CommandTest Take(Words words, int room, Item item) {
  return {words, room, Handler::TakeEvidence, item};
}

// In the order of the walk. Only the two ASK ABOUT VICTIM tests share their words; their rooms
// differ, so no command runs more than one handler.
constexpr auto kTable = std::to_array<CommandTest>({
    {{"END", "QUIT", "EXIT", "Q"}, kAnyRoom, Handler::EndGame},
    {{"HELP", "H", "?"}, kAnyRoom, Handler::ShowHelp},
    {{"LOOK AROUND", "LOOK", "L"}, kAnyRoom, Handler::ShowExits},
    {{"INVENTORY", "INV", "ITEMS", "I"}, kAnyRoom, Handler::ShowInventory},
    Move({"GO NORTH", "NORTH", "N"}, Direction::North),
    Move({"GO EAST", "EAST", "E"}, Direction::East),
    Move({"GO SOUTH", "SOUTH", "S"}, Direction::South),
    Move({"GO WEST", "WEST", "W"}, Direction::West),
    Examine("EXAMINE DRAWING", 11, Item::Drawing),
    Examine("EXAMINE EMPTY PISTOL", 11, Item::Pistol),
    Examine("EXAMINE CHILDS DOLL", 5, Item::Doll),
    Examine("EXAMINE TRAIN TICKET", 3, Item::Ticket),
    Examine("EXAMINE WEDDING RING", 10, Item::Ring),
    Converse("EXAMINE OFFICER GRANT", kOfficerGrant, 1),
    Converse("TALK TO OFFICER GRANT", kOfficerGrant, 2),
    Converse("ASK ABOUT VICTIM", kOfficerGrant, 3),
    Converse("EXAMINE INN KEEPER", kInnKeeper, 4),
    Converse("TALK TO INN KEEPER", kInnKeeper, 5),
    Converse("ASK ABOUT VICTIM", kInnKeeper, 6),
    Converse("EXAMINE MRS. GREEN", kMrsGreen, 7),
    Converse("TALK TO MRS. GREEN", kMrsGreen, 8),
    Converse("WHAT TIME DID YOU HEAR THE GUNSHOTS", kMrsGreen, 9),
    Converse("EXAMINE MR. GREEN", kMrGreen, 10),
    Converse("TALK TO MR. GREEN", kMrGreen, 11),
    Converse("EXAMINE WILSON", kWilson, 12),
    Converse("TALK TO WILSON", kWilson, 13),
    Converse("IN A TRANCE", kWilson, 14),
    Converse("EXAMINE MARGO", kMargo, 15),
    Converse("TALK TO MARGO", kMargo, 16),
    Converse("WHAT DID YOU SEE", kMargo, 17),
    Converse("WHERE DID YOU SEE HIM GO", kMargo, 18),
    Converse("EXAMINE PHIL", kPhil, 19),
    Converse("TALK TO PHIL", kPhil, 20),
    Converse("DID YOU HEAR ANYTHING", kPhil, 21),
    Take({"TAKE DRAWING"}, 11, Item::Drawing),
    Take({"TAKE EMPTY PISTOL", "TAKE PISTOL"}, 11, Item::Pistol),
    Take({"TAKE CHILDS DOLL"}, 5, Item::Doll),
    Take({"TAKE TRAIN TICKET"}, 3, Item::Ticket),
    Take({"TAKE WEDDING RING", "TAKE RING"}, 10, Item::Ring),
    {{"PRESENT EVIDENCE"}, 3, Handler::PresentEvidence},
});

// Example: the command TAKE PISTOL in room 11 matches the second take test while carried[Pistol]
// is false; in room 5, or once the pistol is carried, it does not.
bool Matches(const CommandTest& test, const GameState& state) {
  const bool wordMatches =
      std::any_of(test.words.begin(), test.words.end(),
                  [&](std::string_view w) { return !w.empty() && w == state.command; });
  // kAnyRoom is 0, so a test whose room is 0 holds wherever the player stands.
  return wordMatches && (test.room == kAnyRoom || test.room == state.currentRoom) &&
         (!test.item || !state.carried[*test.item]);
}

// Runs the test's handler; true when the walk ends here because the player moved.
bool Run(const CommandTest& test, Game& game) {
  switch (test.handler) {
    // EndGame and PresentEvidence are [[noreturn]] and end by throwing GameEnded, so the EndGame
    // case never reaches ShowHelp below it.
    case Handler::EndGame:
      GameOver(game);
      EndGame(game.console);
    case Handler::ShowHelp:
      ShowHelp(game);
      return false;
    case Handler::ShowExits:
      ShowExits(game);
      return false;
    case Handler::ShowInventory:
      ShowInventory(game);
      return false;
    // MovePlayer's own result decides whether the walk stops; every other handler lets it go on.
    case Handler::MovePlayer:
      return MovePlayer(game, test.direction);
    case Handler::ExamineEvidence:
      ExamineEvidence(game, Evidence(*test.item));
      return false;
    case Handler::ShowConversationPage:
      ShowConversationPage(game, NumberedPage(test.page));
      return false;
    case Handler::TakeEvidence:
      TakeEvidence(game, Evidence(*test.item));
      return false;
    case Handler::PresentEvidence:
      PresentEvidence(game);
  }
  return false;
}

}  // namespace

std::span<const CommandTest> DispatchTable() {
  return kTable;
}

void DispatchCommand(Game& game) {
  for (const CommandTest& test : kTable) {
    // The walk stops only after a move, so no later test is checked against the room just entered;
    // without a move, every later matching test still runs.
    if (Matches(test, game.state) && Run(test, game)) return;
  }
}

}  // namespace ashwicket
