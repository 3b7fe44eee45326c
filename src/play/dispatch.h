// The command table: tests walked in order for every command, each running its handler on a
// match. Each test carries what its handler needs: a direction, an item or a page.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/game_state.h"
#include "world/movement.h"

namespace ashwicket {

inline constexpr int kAnyRoom = 0;

// The operation a test runs, named as the operation itself.
enum class Handler {
  EndGame,
  ShowHelp,
  ShowExits,
  ShowInventory,
  MovePlayer,
  ExamineEvidence,
  ShowConversationPage,
  TakeEvidence,
  PresentEvidence,
};

struct CommandTest {
  std::array<std::string_view, 4> words{};  // unused slots are empty and never match
  int room = kAnyRoom;
  Handler handler = Handler::EndGame;
  // Examine and take: the item, which must still lie in its room for the test to hold.
  std::optional<Item> item = std::nullopt;
  Direction direction = Direction::North;  // MovePlayer
  int page = 0;                            // ShowConversationPage: see NumberedPage()
};

std::span<const CommandTest> DispatchTable();

// Runs the handler of every test that matches game.state.command; a move ends the walk.
void DispatchCommand(Game& game);

}  // namespace ashwicket
