/*
 * Records each wait and whether a line is still owed for it. AnswerKey answers a page with Enter
 * and holds a line with more than blanks given at a Key wait; CarriedLine later hands that line to
 * the reader in code page 437.
 */
#include "frontends/common/line_answers.h"

#include "console/backend.h"
#include "console/keys.h"
#include "frontends/common/cp437_text.h"

namespace ashwicket {

namespace {

// Pressed then released, as a real key would be.
void TypeEnter(KeyQueues& queues) {
  const KeyPress enter = KeyPress::Character(kKeyEnter);
  queues.Press(enter);
  queues.Release(enter.code);
}

}  // namespace

void LineAnswers::WaitsFor(Wait wait) {
  wait_ = wait;
  owed_ = true;
}

void LineAnswers::AnswerKey(std::string_view line, KeyQueues& queues) {
  owed_ = false;
  TypeEnter(queues);
  if (wait_ == Wait::Key && line.find_first_not_of(" \t") != std::string_view::npos) {
    carried_ = std::string(line);
  }
}

std::optional<std::string> LineAnswers::CarriedLine() {
  if (!LineOwed() || !carried_) return std::nullopt;
  std::string line = std::move(*carried_);
  carried_.reset();
  return AnswerLine(line);
}

std::string LineAnswers::AnswerLine(std::string_view line) {
  owed_ = false;
  return TextToCp437(line);
}

void LineAnswers::NoMoreLines(KeyQueues& queues) {
  if (!owed_) return;
  // owed_ is cleared before throwing, so the end is reported once; only LastKey is answered with
  // Enter.
  owed_ = false;
  if (wait_ != Wait::LastKey) throw InputEnded{};
  TypeEnter(queues);
}

void LineAnswers::NoMoreLines() {
  owed_ = false;
  throw InputEnded{};
}

}  // namespace ashwicket
