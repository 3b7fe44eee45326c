/*
 * Prints the current room's block line by line, skipping each evidence line whose item is carried.
 */
#include "world/room_view.h"

#include "world/room_texts.h"

namespace ashwicket {

void PrintRoomText(Game& game) {
  for (const RoomLine& line : RoomBlock(game.state.currentRoom)) {
    if (line.shownWhileUncarried && game.state.carried[*line.shownWhileUncarried]) continue;
    game.console.PrintLine(line.text);
  }
}

}  // namespace ashwicket
