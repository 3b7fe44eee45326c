/*
 * Decides when the time left is spoken. AtTurn runs once per turn, and WhileWaiting runs for each
 * countdown shown while the prompt waits. Both share lastTold_s_ and lastRemaining_s_. Because
 * WhileWaiting sets lastTold_s_ when it tells a mark, AtTurn does not find that same mark passed
 * again. MarkPassed returns the lowest mark crossed between two readings.
 */
#include "play/narration/time_told.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/countdown.h"

namespace ashwicket {

namespace {

// The marks on the way down to zero that a player always hears about.
struct TimeMark {
  double remaining_s;
  std::string_view words;
};
constexpr std::array<TimeMark, 6> kTimeMarks = {{
    {600.0, "10 minutes left."},
    {300.0, "5 minutes left."},
    {120.0, "2 minutes left."},
    {60.0, "1 minute left."},
    {30.0, "30 seconds left."},
    {10.0, "10 seconds left."},
}};

constexpr double kMinuteApart_s = 60.0;

// The last mark passed going from `from_s` down to `to_s`, if any.
const TimeMark* MarkPassed(double from_s, double to_s) {
  const TimeMark* passed = nullptr;
  for (const TimeMark& mark : kTimeMarks) {
    // The marks run from high to low, so the last match is the lowest one crossed. Going from 620
    // to 50 passes 600, 300, 120 and 60, and returns the 1-minute mark.
    if (from_s > mark.remaining_s && to_s <= mark.remaining_s) passed = &mark;
  }
  return passed;
}

}  // namespace

std::string TimeLeftInWords(int minutes, int seconds) {
  std::string words;
  if (minutes > 0) words = std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  // Seconds are said when they are nonzero or when there are no minutes. So (2, 0) gives "2
  // minutes left.", (0, 0) gives "0 seconds left." and (1, 1) gives "1 minute 1 second left."
  if (seconds > 0 || minutes == 0) {
    if (!words.empty()) words += ' ';
    words += std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  }
  return words + " left.";
}

std::optional<std::string> TimeTold::AtTurn(double remaining_s, bool asked, bool lineTypedAhead) {
  lastRemaining_s_ = remaining_s;
  const bool news = asked || lastTold_s_ - remaining_s >= kMinuteApart_s ||
                    MarkPassed(lastTold_s_, remaining_s) != nullptr;
  // The first turn always tells the time. A later turn tells it only when there is news, and never
  // before a line typed ahead.
  const bool due = said_ == TimeSaid::Never || (news && !lineTypedAhead);
  if (!due) return std::nullopt;
  said_ = TimeSaid::Before;
  lastTold_s_ = remaining_s;
  const CountdownParts left = SplitCountdown(remaining_s);
  return TimeLeftInWords(static_cast<int>(left.minutes),
                         static_cast<int>(std::floor(left.seconds)));
}

std::optional<std::string> TimeTold::WhileWaiting(double remaining_s) {
  const TimeMark* passed = MarkPassed(lastRemaining_s_, remaining_s);
  lastRemaining_s_ = remaining_s;
  // A mark reached at zero or below is not said while waiting.
  if (passed == nullptr || remaining_s <= 0.0) return std::nullopt;
  lastTold_s_ = remaining_s;
  return std::string(passed->words);
}

}  // namespace ashwicket
