#include "play/game_loop.h"

#include "game/game_state.h"
#include "game/page_waits.h"
#include "play/command_reader.h"
#include "play/dispatch.h"
#include "play/game_end.h"
#include "play/narration/narration.h"
#include "play/story_texts.h"
#include "play/turn_screen.h"
#include "world/room_view.h"

namespace ashwicket {

void NewGame(Game& game, int limitMinutes) {
  game.state = GameState{};
  game.state.timeLimit_s = 60.0 * limitMinutes;
  game.console.SetColours(Colour::DarkGrey, Colour::Black);
  game.console.Clear();
}

void StartTheClock(Game& game) {
  game.state.deadline = game.console.ReadClock() + game.state.timeLimit_s;
}

void StartUp(Game& game, int limitMinutes) {
  NewGame(game, limitMinutes);
  Console& console = game.console;
  console.PrintLine();
  console.PrintLine();
  for (std::string_view line : OpeningStory()) console.PrintLine(line);
  console.PrintLine();
  PrintKeyLine(console, "Press any key to Continue...");
  console.PrintLine();
  console.PrintLine();
  WaitForNextKey(console);
  StartTheClock(game);
}

void PlayTurn(Game& game, LineInput* lines) {
  DrawTurnScreen(game);
  PrintRoomText(game);
  ReadCommand(game, lines);
  DispatchCommand(game);
}

void RunGame(Console& console, int limitMinutes, std::span<TextSink* const> sinks,
             LineInput* lines) {
  Narration narration(console, sinks);
  Game game{GameState{}, console};
  try {
    StartUp(game, limitMinutes);
    for (;;) PlayTurn(game, lines);
  } catch (const InputEnded&) {
    InputRanOut(console);
  }
}

}  // namespace ashwicket
