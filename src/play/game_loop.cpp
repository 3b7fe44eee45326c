/*
 * Runs one game from start to end. RunGame attaches narration, then either resumes a kept game or
 * starts a new one, and loops: it keeps the game, then plays a turn. A turn draws the screen and
 * the room text, reads a timed command and dispatches it. Every way out is an exception: the end
 * of input is handled here, and anything else keeps the game and is rethrown.
 */
#include "play/game_loop.h"

#include "game/game_state.h"
#include "game/page_waits.h"
#include "play/command_reader.h"
#include "play/dispatch.h"
#include "play/game_end.h"
#include "play/game_keeping.h"
#include "play/narration/narration.h"
#include "play/resume_offer.h"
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

void StartUp(Game& game, int limitMinutes, std::span<const std::string> notices) {
  NewGame(game, limitMinutes);
  Console& console = game.console;
  console.PrintLine();
  console.PrintLine();
  for (std::string_view line : OpeningStory()) console.PrintLine(line);
  console.PrintLine();
  PrintKeyLine(console, "Press any key to Continue...");
  console.PrintLine();
  console.PrintLine();
  if (!notices.empty()) console.PrintLine();
  for (const std::string& notice : notices) console.PrintLine(notice);
  WaitForNextKey(console);
  // The clock starts only after the opening key, so reading the story costs no time.
  StartTheClock(game);
}

void PlayTurn(Game& game, LineInput* lines) {
  DrawTurnScreen(game);
  PrintRoomText(game);
  ReadCommand(game, lines);
  DispatchCommand(game);
}

void RunGame(Console& console, int limitMinutes, std::span<TextSink* const> sinks,
             LineInput* lines, KeptGames* kept) {
  Narration narration(console, sinks);
  Game game{GameState{}, console};
  try {
    const std::optional<KeptGame> offered = kept != nullptr ? kept->Offered() : std::nullopt;
    if (offered && OfferToResume(console, *offered)) {
      ResumeGame(game, *offered);
    } else {
      if (offered) kept->Drop();
      StartUp(game, limitMinutes, kept != nullptr ? kept->Notices() : std::vector<std::string>{});
    }
    // Set only after start-up or resume, so nothing is kept before the first turn begins.
    game.kept = kept;
    for (;;) {
      KeepGame(game);
      PlayTurn(game, lines);
    }
  } catch (const InputEnded&) {
    // Dropped rather than kept: running out of input ends the game the way quitting does.
    GameOver(game);
    InputRanOut(console);
  } catch (...) {
    // Ended from outside (a signal, the window closed, a failure): kept as it stands now. A
    // game that ended by itself keeps nothing any more.
    KeepGame(game);
    throw;
  }
}

}  // namespace ashwicket
