/*
 * Implements the checking backend by wrapping a HeadlessBackend and forwarding every call to it
 * after looking at it. Sleep and PumpInput count polls made while the virtual clock stands still.
 * Show runs the frame checks in a fixed order: cursor and row 25, then the short-terminal check,
 * then the turn-screen check when BeginTurn armed it, then the death-page or reader-frame check.
 * It then remembers the frame as the previous one and passes it on. Any broken rule throws a
 * SoakFailure out of the backend call. Attach supplies the console and state that the turn, death
 * and reader checks read.
 */
#include "soak/checking_backend.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "case/ending_texts.h"
#include "play/story_texts.h"
#include "soak/short_terminal_check.h"

namespace ashwicket::soak {

namespace {

// The countdown field at row 2, column 32 is 11 cells wide, matching " %3lld:%2lld.%03lld": 1 + 3
// + 1 + 2 + 1 + 3 = 11.
constexpr std::string_view kEndMessage = "Press any key to continue";
constexpr int kCountdownRow = 2;
constexpr int kCountdownColumn = 32;
constexpr int kCountdownWidth = 11;
// No loop of the game polls this often at one virtual moment; emptying a full event queue
// takes some 25,000 polls.
constexpr std::int64_t kMaxPollsWithoutTime = 10'000'000;

// Every failed rule ends here. kind stays short so that a shrunk reproducer can be matched by it.
[[noreturn]] void Fail(std::string kind, std::string detail) {
  throw SoakFailure{std::move(kind), std::move(detail)};
}

// As in the tests, an all-blank row trims to "".
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Compares every cell, character and both colours, for rows first to last inclusive.
bool SameRows(const ScreenBuffer& a, const ScreenBuffer& b, int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (!(a.At(row, column) == b.At(row, column))) return false;
    }
  }
  return true;
}

// Xors each byte into the hash and then multiplies, cell by cell in row order, so the position of
// each cell matters. The countdown cells change every frame and are skipped. mix takes a uint8_t,
// so each colour number contributes only its low byte.
std::uint64_t TurnScreenHash(const ScreenBuffer& screen) {
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&](std::uint8_t byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (row == kCountdownRow && column >= kCountdownColumn &&
          column < kCountdownColumn + kCountdownWidth) {
        continue;
      }
      const Cell& cell = screen.At(row, column);
      mix(cell.ch);
      mix(cell.fg);
      mix(cell.bg);
    }
  }
  return hash;
}

// Lists only the rows that are not blank, each with its row number, for failure details.
std::string Where(const ScreenBuffer& screen) {
  std::string rows;
  for (int row = 1; row <= kRows; ++row) {
    const std::string text = Trimmed(screen.RowText(row));
    if (!text.empty()) rows += "\n    " + std::to_string(row) + ": " + text;
  }
  return "\n  frame:" + rows;
}

}  // namespace

// Arms the turn-screen check for the next frame and restarts this turn's reader-frame counts.
void CheckingBackend::BeginTurn() {
  turnScreenNext_ = true;
  readerFrames_ = 0;
  framesAfterReader_ = 0;
}

// A new clock value starts a fresh count. Only polls made while the clock reads the same value add
// up, and it fails once they exceed kMaxPollsWithoutTime.
void CheckingBackend::NoteTimePassing() {
  const double now_s = inner_.Now();
  if (now_s != pollsAt_s_) {
    pollsAt_s_ = now_s;
    pollsWithoutTime_ = 0;
    return;
  }
  if (++pollsWithoutTime_ > kMaxPollsWithoutTime) {
    Fail("spin", "the game polled the keyboard " + std::to_string(kMaxPollsWithoutTime) +
                     " times without letting time pass");
  }
}

// A Sleep that lets no time pass counts as a poll as well.
void CheckingBackend::Sleep(double duration_s) {
  inner_.Sleep(duration_s);
  NoteTimePassing();
}

void CheckingBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  inner_.PumpInput(queues, timeout_s);
  NoteTimePassing();
}

void CheckingBackend::Show(const ScreenBuffer& screen) {
  ++framesShown_;
  CheckCursorAndBottomRow(screen);
  if (const auto problem = ShortTerminalProblem(screen)) Fail("row24", *problem + Where(screen));
  if (turnScreenNext_) {
    turnScreenNext_ = false;
    CheckTurnScreen(screen);
  }
  // While the console is not presenting by itself, and before the closing message, a frame comes
  // from the command reader. A frame whose row 1 starts with the death page's first line is the
  // death page; any other frame is a reader frame.
  if (console_ != nullptr && !console_->AutoPresent() && !endMessageShown_) {
    const auto death = DeathPage();
    if (!death.empty() && screen.RowText(1).starts_with(death.front())) {
      deathPageShown_ = true;
      const double left_s = state_->deadline - console_->ReadClock();
      // Any time still left before the deadline means the death page came too early.
      if (left_s > 0.0) {
        Fail("early-death", "the death page came with " + std::to_string(left_s) + " s left");
      }
    } else {
      CheckReaderFrame(screen);
      lastReaderFrame_ = screen;
      ++readerFrames_;
      framesAfterReader_ = 0;
    }
  } else if (readerFrames_ > 0) {
    ++framesAfterReader_;
  }
  // This is stored after the checks, so that CheckCursorAndBottomRow compares each frame with the
  // one before it.
  previousFrame_ = screen;
  havePrevious_ = true;
  inner_.Show(screen);
}

void CheckingBackend::CheckCursorAndBottomRow(const ScreenBuffer& screen) {
  const CursorPosition cursor = screen.ReadCursor();
  if (cursor.row < 1 || cursor.row > kRows || cursor.column < 1 || cursor.column > kColumns) {
    Fail("cursor", "cursor at row " + std::to_string(cursor.row) + ", column " +
                       std::to_string(cursor.column) + Where(screen));
  }
  // Once the closing message has been shown, every later frame must equal that end frame cell for
  // cell.
  if (endMessageShown_) {
    if (!SameRows(screen, endFrame_, 1, kRows)) {
      Fail("after-end", "the screen changed after \"Press any key to continue\"" + Where(screen));
    }
    return;
  }
  const std::string bottom = screen.RowText(kRows);
  // A blank row 25 is the normal case, as long as the cursor is not on it.
  if (bottom == std::string(kColumns, ' ')) {
    if (cursor.row == kRows) {
      Fail("cursor", "cursor on row 25 before the closing message" + Where(screen));
    }
    return;
  }
  if (Trimmed(bottom) != kEndMessage) {
    Fail("row25", "row 25 shows \"" + Trimmed(bottom) + "\"" + Where(screen));
  }
  // The closing message: on a blanked row in one pair of colours, under an unchanged screen.
  const Cell& first = screen.At(kRows, 1);
  for (int column = 2; column <= kColumns; ++column) {
    const Cell& cell = screen.At(kRows, column);
    if (cell.fg != first.fg || cell.bg != first.bg) {
      Fail("row25", "row 25 is not in one pair of colours (column " + std::to_string(column) + ")");
    }
  }
  // With no previous frame, there is nothing to compare against, so the closing message in the
  // very first frame also fails.
  if (!havePrevious_ || !SameRows(screen, previousFrame_, 1, kScrollRows)) {
    Fail("end-screen", "rows 1-24 changed when the closing message came" + Where(screen) +
                           (havePrevious_ ? "\n  before it:" + Where(previousFrame_) : ""));
  }
  endMessageShown_ = true;
  endFrame_ = screen;
  endForeground_ = first.fg;
  endBackground_ = first.bg;
}

void CheckingBackend::CheckReaderFrame(const ScreenBuffer& screen) {
  // The time left as the reader saw it: nothing sleeps between its clock reading and the present.
  // Clock and deadline both step in whole milliseconds, so the time left is a whole number of
  // them; whatever the arithmetic leaves beyond that is rounding.
  const double left_s = state_->deadline - console_->ReadClock();
  // Rounds away the floating-point error. For example, 1799.999 s left gives 1799999 ms, which is
  // formatted as "  29:59.999".
  const long long left_ms = std::llround(left_s * 1000.0);
  // At zero or below, this frame should have been the death page.
  if (left_ms <= 0) {
    char left[64];
    std::snprintf(left, sizeof left, "%.17g", left_s);
    Fail("late-frame", std::string("the reader presented a frame with ") + left +
                           " s left instead of the death page" + Where(screen));
  }
  char expected[32];
  std::snprintf(expected, sizeof expected, " %3lld:%2lld.%03lld", left_ms / 60000,
                left_ms % 60000 / 1000, left_ms % 1000);
  const std::string shown =
      screen.RowText(kCountdownRow).substr(kCountdownColumn - 1, kCountdownWidth);
  if (shown != expected) {
    char left[64];
    std::snprintf(left, sizeof left, "%.17g", left_s);
    Fail("countdown", "countdown shows \"" + shown + "\" with " + left + " s left (expected \"" +
                          expected + "\")");
  }
}

void CheckingBackend::CheckTurnScreen(const ScreenBuffer& screen) {
  const GameState& s = *state_;
  // Appends one bit per carried flag to the room number. For room 3 with flags {true, false}, the
  // key goes 3*2+1 = 7, then 7*2+0 = 14.
  int key = s.currentRoom;
  for (bool carried : s.carried.flags) key = key * 2 + (carried ? 1 : 0);
  const std::uint64_t hash = TurnScreenHash(screen);
  // The first hash seen for a key is kept. Every later turn screen with that key must hash to the
  // same value.
  const auto [it, inserted] = turnScreens_.emplace(key, hash);
  if (!inserted && it->second != hash) {
    Fail("turn-screen", "the turn screen of room " + std::to_string(s.currentRoom) +
                            " differs from an earlier one with the same evidence carried" +
                            Where(screen));
  }
}

}  // namespace ashwicket::soak
