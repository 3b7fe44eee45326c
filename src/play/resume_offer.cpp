/*
 * Runs the resume offer. OfferToResume clears the screen, states the kept time in words and loops
 * on polled keys until it gets Y or N. It asks again on any other key and waits for input when no
 * key is there. ResumeGame prints its line below the question, starts a new game with the kept
 * limit, and then overwrites the room, the carried items and the deadline.
 */
#include "play/resume_offer.h"

#include <cmath>
#include <string>

#include "game/countdown.h"
#include "game/page_waits.h"
#include "game/text_marks.h"
#include "play/game_loop.h"
#include "play/narration/time_told.h"

namespace ashwicket {

namespace {

constexpr int kQuestionRow = 5;
constexpr std::string_view kQuestion = "Press Y to resume it, or N to start a new game.";

std::string LeftInWords(std::int64_t left_ms) {
  const CountdownParts left = SplitCountdown(static_cast<double>(left_ms) / 1000.0);
  // Fractions of a second are dropped, so the words give whole seconds only.
  return TimeLeftInWords(static_cast<int>(left.minutes),
                         static_cast<int>(std::floor(left.seconds)));
}

void AskTheQuestion(Console& console) {
  console.MoveCursor(kQuestionRow, 1);
  PrintKeyLine(console, kQuestion);
  console.WaitsFor(Wait::Answer);
}

}  // namespace

bool OfferToResume(Console& console, const KeptGame& kept) {
  console.SetColours(Colour::DarkGrey, Colour::Black);
  console.Clear();
  console.PrintLine();
  console.PrintLine();
  console.PrintLine("Your last game was interrupted, with " + LeftInWords(kept.left_ms));
  console.PrintLine();
  // A key typed before the question was there does not answer it.
  DiscardWaitingCharacters(console);
  AskTheQuestion(console);
  for (;;) {
    const std::string key = console.PollCharacter();
    if (key.empty()) {
      console.AwaitInput();
    } else if (key == "Y" || key == "y") {
      return true;
    } else if (key == "N" || key == "n") {
      console.MoveCursor(kQuestionRow + 2, 1);
      console.PrintLine("A new game starts.");
      return false;
    } else {
      // Asking again reprints the question and tells the console once more that it waits for an
      // answer.
      AskTheQuestion(console);
    }
  }
}

void ResumeGame(Game& game, const KeptGame& kept) {
  game.console.MoveCursor(kQuestionRow + 2, 1);
  game.console.PrintLine("The game is resumed, with " + LeftInWords(kept.left_ms));
  NewGame(game, kept.limitMinutes);
  game.state.currentRoom = kept.room;
  game.state.carried = kept.carried;
  // This write comes after NewGame, so it is the deadline the game keeps. It is the clock now plus
  // the kept milliseconds in seconds: 90500 ms adds 90.5.
  game.state.deadline = game.console.ReadClock() + static_cast<double>(kept.left_ms) / 1000.0;
}

}  // namespace ashwicket
