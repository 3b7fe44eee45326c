/*
 * Moves a virtual clock for the game's waits, hands scheduled lines over once their time has come,
 * and keeps every piece of written text along with the text seen at each wait.
 */
#include "support/line_script_backend.h"

#include <algorithm>

namespace ashwicket::testing {

void LineScriptBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  if (AnswerWaits(queues, timeout_s)) return;
  if (timeout_s <= 0.0) return;
  // The clock stops at the earliest of three times: the timeout, the next scheduled line and the
  // end of input. For example, at 2 s with a 5 s timeout and a line at 4 s, the clock moves to 4
  // s.
  double until_s = now_s_ + timeout_s;
  if (!lines_.empty()) until_s = std::min(until_s, lines_.begin()->first);
  until_s = std::min(until_s, std::max(now_s_, endOfInput_s_));
  AdvanceTo(until_s);
}

std::optional<std::string> LineScriptBackend::NextLine(double) {
  // The multimap keeps lines in time order, and lines scheduled for the same time come out in the
  // order they were added. The timeout is ignored because only PumpInput moves the clock.
  if (lines_.empty() || lines_.begin()->first > now_s_) return std::nullopt;
  std::string line = std::move(lines_.begin()->second);
  lines_.erase(lines_.begin());
  return line;
}

void LineScriptBackend::Write(std::string_view text) {
  text_ += text;
  pieces_.emplace_back(text);
}

void LineScriptBackend::WaitsFor(Wait wait) {
  waits_.push_back(wait);
  waitTexts_.emplace_back(wait, text_);
  LineBackend::WaitsFor(wait);
}

void LineScriptBackend::AdvanceTo(double t_s) {
  // The clock is left at the horizon before throwing, so ScriptFinished and Now() report the same
  // time.
  if (t_s > horizon_s_) {
    now_s_ = horizon_s_;
    throw ScriptFinished{now_s_};
  }
  now_s_ = std::max(now_s_, t_s);
}

}  // namespace ashwicket::testing
