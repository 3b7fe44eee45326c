#include "frontends/common/lines/line_answers.h"

#include <utility>

#include "console/keys.h"
#include "console/ways_out.h"
#include "frontends/common/text/cp437_text.h"

namespace ashwicket {

namespace {

// A line given at a page is also a command when it holds more than blanks. This reads the
// player's own line, where a tab is as blank as a space; the narration's IsBlank reads the
// screen's text, which holds no tab. Typed ahead, a line of tabs would be an empty command: the
// room told again, which the player did not ask for.
bool HoldsMoreThanBlanks(std::string_view line) {
  return line.find_first_not_of(" \t") != std::string_view::npos;
}

void Type(KeyQueues& queues, unsigned char ch) {
  const KeyPress key = KeyPress::Character(ch);
  queues.Press(key);
  queues.Release(key.code);
}

void TypeEnter(KeyQueues& queues) {
  Type(queues, kKeyEnter);
}

// A question's answer is the line's first character that is not blank; a blank line is Enter.
void TypeAnswer(KeyQueues& queues, std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return TypeEnter(queues);
  const std::string cp437 = TextToCp437(line.substr(first));
  if (cp437.empty()) return TypeEnter(queues);
  Type(queues, static_cast<unsigned char>(cp437[0]));
}

}  // namespace

void LineAnswers::WaitsFor(Wait wait) {
  wait_ = wait;
  owed_ = wait != Wait::LineEnds;  // the end of the reader's wait asks for nothing
}

bool LineAnswers::PumpInput(KeyQueues& queues, double timeout_s) {
  if (!KeyOwed()) return false;
  if (const auto line = source_.NextLine(timeout_s)) {
    owed_ = false;
    if (wait_ == Wait::Answer) {
      TypeAnswer(queues, *line);
      return true;
    }
    TypeEnter(queues);
    if (wait_ == Wait::Key && HoldsMoreThanBlanks(*line)) typedAhead_ = *line;
    return true;
  }
  if (!source_.Ended()) return false;
  owed_ = false;
  if (wait_ != Wait::LastKey) throw InputEnded{};
  TypeEnter(queues);
  return true;
}

std::optional<std::string> LineAnswers::TakeLine() {
  if (!LineOwed()) return std::nullopt;
  if (typedAhead_) return ForReader(*std::exchange(typedAhead_, std::nullopt));
  if (const auto line = source_.NextLine(0.0)) return ForReader(*line);
  if (!source_.Ended()) return std::nullopt;
  owed_ = false;
  throw InputEnded{};
}

std::string LineAnswers::ForReader(std::string_view line) {
  owed_ = false;
  return TextToCp437(line);
}

}  // namespace ashwicket
