/*
 * Plays one game on a headless backend wrapped by a checking backend, feeding it stretches from a
 * StretchSource. PlayGame asks for a stretch before start-up, and again whenever a turn begins
 * with no Enter still to come on the script. Each stretch is appended to the GameRecord and
 * scheduled with ScheduleStretch. After every turn the room, carried items, frames, colours and
 * cursor are compared with what the dispatch table predicts from the state before it. Any broken
 * rule throws SoakFailure through Fail, which PlayGame catches and turns into a Failed outcome
 * carrying its kind and detail.
 */
#include "soak/soak_game.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "case/evidence.h"
#include "console/console.h"
#include "play/dispatch.h"
#include "play/game_end.h"
#include "play/game_loop.h"
#include "support/headless_backend.h"
#include "world/movement.h"

namespace ashwicket::soak {

namespace {

// How long past a stretch's last key the game may go on before the run counts as dry: long
// enough for a burst of typed-ahead keys to be worked off at 15 a second.
constexpr double kDryMargin_s = 2.0;

// Every check reports through this throw, so the first broken rule ends the game; PlayGame's outer
// catch turns it into the outcome.
[[noreturn]] void Fail(std::string kind, std::string detail) {
  throw SoakFailure{std::move(kind), std::move(detail)};
}

struct Snapshot {
  int room = 0;
  CarriedItems carried;
};

// Only the room and carried items are kept, the two things the table's predictions are compared
// on.
Snapshot Take(const GameState& state) {
  return {state.currentRoom, state.carried};
}

// The rows whose test holds for this command in the state before it ran.
std::vector<const CommandTest*> MatchingRows(const Snapshot& before, const std::string& command) {
  std::vector<const CommandTest*> matched;
  for (const CommandTest& test : DispatchTable()) {
    // A row matches only on an exact word. Empty words in a row never match, not even an empty
    // command.
    const bool word = std::any_of(test.words.begin(), test.words.end(), [&](std::string_view w) {
      return !w.empty() && w == command;
    });
    if (!word) continue;
    if (test.room != kAnyRoom && test.room != before.room) continue;
    // A row tied to an item is skipped once that item is carried, so taking it a second time
    // predicts no change.
    if (test.item && before.carried[*test.item]) continue;
    matched.push_back(&test);
  }
  return matched;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string StateText(const Snapshot& s) {
  std::string text = "room " + std::to_string(s.room) + ", carried";
  for (bool carried : s.carried.flags) text += carried ? " 1" : " 0";
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Strips spaces only, at both ends; text of nothing but spaces gives an empty string.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The line the reader echoed in the frame that took Enter: everything after the prompt.
void CheckEcho(const ScreenBuffer& frame, const std::string& command) {
  // A line too long for the rows below the prompt scrolls part of itself out of sight.
  if (command.size() > 1000) return;
  int promptRow = 0;
  // Searches upward from the lowest scroll row and keeps the first row starting with "> ", so the
  // lowest prompt in the frame wins. A promptRow of 0 means none was found.
  for (int row = kScrollRows; row >= 1 && promptRow == 0; --row) {
    if (frame.RowText(row).starts_with("> ")) promptRow = row;
  }
  if (promptRow == 0) Fail("echo", "no prompt in the frame that took Enter for " + Quoted(command));
  std::string echo = frame.RowText(promptRow).substr(2);
  // A long line continues into the rows below the prompt, so those rows are joined before
  // trimming.
  for (int row = promptRow + 1; row <= kScrollRows; ++row) echo += frame.RowText(row);
  if (Trim(echo) != command) {
    Fail("echo", "the reader echoed " + Quoted(Trim(echo)) + " but returned " + Quoted(command));
  }
}

void CheckCommandText(const std::string& command) {
  for (char ch : command) {
    // Only capitals, space, '.' and '?' may appear in a returned command, whatever keys were
    // typed; a lowercase letter or a digit fails here.
    const bool typed = (ch >= 'A' && ch <= 'Z') || ch == ' ' || ch == '.' || ch == '?';
    if (!typed) Fail("command", "command " + Quoted(command) + " holds a character never typed");
  }
  if (!command.empty() && (command.front() == ' ' || command.back() == ' ')) {
    Fail("command", "command " + Quoted(command) + " is not trimmed");
  }
}

struct Fixed {
  double deadline = 0.0;
};

void CheckStateAfterTurn(const Snapshot& before, const Game& game, const CheckingBackend& checking,
                         const Fixed& fixed) {
  const GameState& state = game.state;
  const Snapshot after = Take(state);
  const std::string& command = state.command;
  const std::string context = " (command " + Quoted(command) + " in " + StateText(before) + ")";

  // The room must stay within 1..kRoomCount.
  if (after.room < 1 || after.room > kRoomCount) {
    Fail("room", "currentRoom is " + std::to_string(after.room) + context);
  }
  for (Item item : kAllItems) {
    if (before.carried[item] && !after.carried[item]) {
      Fail("carried", "the " + std::string(Evidence(item).listName) + " was carried and is no more" +
                          context);
    }
  }
  // A change of room is valid only if one of the old room's four exits leads to the new one.
  if (after.room != before.room) {
    bool alongMap = false;
    for (Direction d : {Direction::North, Direction::East, Direction::South, Direction::West}) {
      alongMap = alongMap || Destination(before.room, d) == after.room;
    }
    if (!alongMap) {
      Fail("room", "moved from room " + std::to_string(before.room) + " to room " +
                       std::to_string(after.room) + ", which no exit joins" + context);
    }
  }

  CheckCommandText(command);
  // The reader must have drawn at least one frame this turn, or the echo check would have no frame
  // to read.
  if (checking.ReaderFramesThisTurn() == 0) Fail("reader", "the reader presented no frame" + context);
  CheckEcho(checking.LastReaderFrame(), command);

  // What the table says this command does.
  Snapshot expected = before;
  // page records whether any matching row shows a page. moved lets only the first MovePlayer row
  // with an exit change the expected room.
  bool page = false;
  bool moved = false;
  for (const CommandTest* row : MatchingRows(before, command)) {
    switch (row->handler) {
      case Handler::EndGame:
      case Handler::PresentEvidence:
        // Fail does not return, so these two cases never fall through into MovePlayer.
        Fail("no-end", "the game went on after a command that ends it" + context);
      case Handler::MovePlayer: {
        const int to = Destination(before.room, row->direction);
        // A move along a direction with no exit leaves the expected room as it was.
        if (to != kNoExit && !moved) {
          expected.room = to;
          moved = true;
        }
        break;
      }
      case Handler::TakeEvidence: expected.carried[*row->item] = true; break;
      case Handler::ShowHelp:
      case Handler::ShowExits:
      case Handler::ShowInventory:
      case Handler::ExamineEvidence:
      case Handler::ShowConversationPage: page = true; break;
    }
  }
  if (after.room != expected.room || after.carried != expected.carried) {
    Fail("state", "the command left " + StateText(after) + ", expected " + StateText(expected) +
                      context);
  }
  // A command that shows a page must draw at least one frame after the reader; any other command
  // must draw none.
  if (page && checking.FramesAfterReader() == 0) {
    Fail("page", "no page was shown for a command that shows one" + context);
  }
  if (!page && checking.FramesAfterReader() != 0) {
    Fail("page", std::to_string(checking.FramesAfterReader()) +
                     " frame(s) shown after a command that shows no page" + context);
  }

  // The comparison is exact: the deadline is taken once after start-up, and no turn may move it.
  if (state.deadline != fixed.deadline) Fail("deadline", "the deadline changed" + context);
  const Console& console = game.console;
  const Colour fg = console.Screen().Foreground();
  const Colour bg = console.Screen().Background();
  // Every turn must leave dark grey on black in force.
  if (fg != Colour::DarkGrey || bg != Colour::Black) {
    Fail("colours", "colours in force are " + std::to_string(ColourNumber(fg)) + " on " +
                        std::to_string(ColourNumber(bg)) + context);
  }
  const CursorPosition cursor = console.ReadCursor();
  // The cursor must end inside the scroll area, rows 1..kScrollRows and columns 1..kColumns.
  if (cursor.row < 1 || cursor.row > kScrollRows || cursor.column < 1 || cursor.column > kColumns) {
    Fail("cursor", "cursor at row " + std::to_string(cursor.row) + ", column " +
                       std::to_string(cursor.column) + " after the turn" + context);
  }
}

// The game threw GameEnded: it must be a quit word, the accusation at the desk, or the time.
Ending CheckEnding(const GameEnded& end, const Snapshot& before, const GameState& state,
                   const CheckingBackend& checking) {
  const std::string context = " (command " + Quoted(state.command) + " in " + StateText(before) + ")";
  // Any non-zero status fails before the kind of ending is even looked at.
  if (end.status != 0) Fail("status", "the game ended with status " + std::to_string(end.status));
  if (!checking.EndMessageShown()) {
    Fail("end-message", "the game ended without showing \"Press any key to continue\"" + context);
  }
  Ending ending = Ending::Failed;
  Colour fg = Colour::DarkGrey;
  Colour bg = Colour::Black;
  // A death page means the time ran out. Otherwise the command's matching rows decide: EndGame
  // gives Quit, and PresentEvidence gives Won with yellow on blue.
  if (checking.DeathPageShown()) {
    ending = Ending::TimedOut;
  } else {
    for (const CommandTest* row : MatchingRows(before, state.command)) {
      if (row->handler == Handler::EndGame) ending = Ending::Quit;
      if (row->handler == Handler::PresentEvidence) {
        ending = Ending::Won;
        fg = Colour::Yellow;
        bg = Colour::Blue;
      }
    }
    if (ending == Ending::Failed) Fail("unexpected-end", "the game ended" + context);
    // Quitting writes the message under the turn screen as it stands; winning shows two pages.
    const int pages = checking.FramesAfterReader() - 1;
    if (ending == Ending::Quit && pages != 0) {
      Fail("quit", std::to_string(pages) + " frame(s) shown between the quit word and its message");
    }
    if (ending == Ending::Won && pages < 2) {
      Fail("won", "only " + std::to_string(pages) + " closing page(s) shown");
    }
  }
  // The closing message must use its ending's colours: dark grey on black for a time-out or quit,
  // yellow on blue for a win.
  if (checking.EndMessageForeground() != ColourNumber(fg) ||
      checking.EndMessageBackground() != ColourNumber(bg)) {
    Fail("end-colours", "the closing message is in " + std::to_string(checking.EndMessageForeground()) +
                            " on " + std::to_string(checking.EndMessageBackground()) + ", expected " +
                            std::to_string(ColourNumber(fg)) + " on " +
                            std::to_string(ColourNumber(bg)) + context);
  }
  return ending;
}

}  // namespace

// These names appear in reports; EndingWord in the main program swaps their spaces for hyphens to
// match --expect.
const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::Won: return "won";
    case Ending::Quit: return "quit";
    case Ending::TimedOut: return "timed out";
    case Ending::RanDry: return "ran dry";
    case Ending::Unfinished: return "unfinished";
    case Ending::Failed: return "failed";
  }
  return "?";
}

GameOutcome PlayGame(std::int64_t startOfDay_ms, StretchSource& source, GameRecord& record,
                     const PlayLimits& limits) {
  // The headless clock starts at the game's time of day in seconds: the default 43200000 ms
  // becomes 43200 s.
  testing::HeadlessBackend headless(static_cast<double>(startOfDay_ms) / 1000.0);
  CheckingBackend checking(headless);
  Console console(checking);
  Game game{GameState{}, console};
  // Attach needs both the console and the game state, so it can only run once both are built.
  checking.Attach(console, game.state);

  record.script = GameScript{startOfDay_ms, {}};
  // record.text is extended alongside record.script, so it matches FormatScript(record.script) at
  // every moment, even in the middle of a turn.
  record.text = FormatHeader(startOfDay_ms);

  GameOutcome outcome;
  double horizon_s = 0.0;
  double pendingEnter_s = -1.0;  // the last Enter on the script
  bool opening = true;
  Fixed fixed;
  Snapshot before = Take(game.state);

  // Schedules the next stretch from now on; false when there is none (or the budget is spent).
  const auto scheduleNext = [&]() -> bool {
    // The budget is checked before asking for a stretch, so one stretch can take the count past
    // maxPresses.
    if (limits.maxPresses >= 0 && outcome.presses >= limits.maxPresses) return false;
    // left_s is 0 while the opening page is up, where the time limit does not run yet.
    const double left_s = opening ? 0.0 : game.state.deadline - console.ReadClock();
    std::optional<Stretch> stretch = source.Next(GameView{game.state, opening, left_s});
    if (!stretch) return false;
    // A '|' goes before every stretch but the first, as in FormatScript.
    if (!record.script.stretches.empty()) record.text.push_back('|');
    record.text += FormatStretch(*stretch);
    record.script.stretches.push_back(*stretch);
    outcome.presses += CountPresses(*stretch);
    // Each stretch is anchored at the headless clock's present moment.
    const Scheduled scheduled = ScheduleStretch(headless, headless.Now(), *stretch);
    // The horizon only grows, so a short stretch never pulls it before an earlier stretch's end.
    // The 2 s margin gives typed-ahead keys time to be worked off.
    horizon_s = std::max(horizon_s, scheduled.last_s + kDryMargin_s);
    pendingEnter_s = std::max(pendingEnter_s, scheduled.lastEnter_s);
    headless.StopAt(horizon_s);
    return true;
  };
  const auto finish = [&](Ending ending) {
    outcome.ending = ending;
    outcome.virtual_s = headless.Now();
    return outcome;
  };
  const auto failed = [&](SoakFailure failure) {
    outcome.failure = std::move(failure);
    // The turn count and virtual time are appended so the report shows where in the game the
    // failure came.
    outcome.failure.detail += "\n  after " + std::to_string(outcome.turns) + " turn(s), at " +
                              std::to_string(headless.Now()) + " s of virtual time";
    return finish(Ending::Failed);
  };

  // The trys are nested so that a Fail raised at start-up, or while handling GameEnded, escapes
  // the inner handlers and reaches the outer ones, which turn it into Failed.
  try {
    try {
      // The first stretch is scheduled before StartUp, so its keys are already waiting when the
      // opening page appears.
      if (!scheduleNext()) return finish(Ending::Unfinished);
      StartUp(game);
      opening = false;
      fixed.deadline = game.state.deadline;
      before = Take(game.state);
      const double started_s = console.ReadClock();
      // Start-up must leave room 1 with nothing carried, and a deadline 1800 s after the clock
      // reading, within 1e-6 s.
      if (before.room != 1 || before.carried != CarriedItems{}) {
        Fail("start", "start-up left " + StateText(before));
      }
      if (std::abs(game.state.deadline - (started_s + 1800.0)) > 1e-6) {
        Fail("start", "the deadline is " + std::to_string(game.state.deadline - started_s) +
                          " s after the opening page was left, not 1800 s");
      }
      for (;;) {
        // A new stretch as the turn begins, unless an Enter already on the script is still to
        // come: that one ends this turn's line (after a paste or a storm of Enter, say).
        if (headless.Now() >= pendingEnter_s && !scheduleNext()) return finish(Ending::Unfinished);
        // before is taken just ahead of each turn, so both CheckStateAfterTurn and CheckEnding
        // compare against this turn's starting state.
        before = Take(game.state);
        checking.BeginTurn();
        PlayTurn(game);
        CheckStateAfterTurn(before, game, checking, fixed);
        ++outcome.turns;
      }
    } catch (const GameEnded& end) {
      // A GameEnded thrown before start-up finished is itself a failure.
      if (opening) Fail("start", "the game ended on the opening page");
      return finish(CheckEnding(end, before, game.state, checking));
    } catch (const testing::ScriptFinished&) {
      // The backend's script was used up before the game ended.
      return finish(Ending::RanDry);
    }
  } catch (const SoakFailure& failure) {
    return failed(failure);
  } catch (const std::exception& error) {
    return failed({"exception", std::string("the game threw: ") + error.what()});
  } catch (...) {
    return failed({"exception", "the game threw something that is no std::exception"});
  }
}

}  // namespace ashwicket::soak
