/*
 * Tracks whether the game is still owed an answer to its current wait, and gives it. A key wait
 * gets Enter whatever the line held, and a line wait gets the line converted to code page 437.
 */
#include "frontends/plain/line_answers.h"

#include "console/backend.h"
#include "console/keys.h"
#include "frontends/common/cp437_text.h"

namespace ashwicket::plain {

namespace {

void TypeEnter(KeyQueues& queues) {
  const KeyPress enter = KeyPress::Character(kKeyEnter);
  queues.Press(enter);
  queues.Release(enter.code);
}

}  // namespace

void LineAnswers::WaitsFor(Wait wait) {
  wait_ = wait;
  // A LineEnds wait starts owed nothing.
  owed_ = wait != Wait::LineEnds;
}

void LineAnswers::AnswerKey(std::string_view, KeyQueues& queues) {
  owed_ = false;
  TypeEnter(queues);
}

std::string LineAnswers::AnswerLine(std::string_view line) {
  owed_ = false;
  return TextToCp437(line);
}

void LineAnswers::NoMoreLines(KeyQueues& queues) {
  if (!owed_) return;
  owed_ = false;
  // At end of input only a LastKey wait is answered, with Enter. Any other owed wait throws, once,
  // because owed_ was cleared.
  if (wait_ != Wait::LastKey) throw InputEnded{};
  TypeEnter(queues);
}

void LineAnswers::NoMoreLines() {
  owed_ = false;
  throw InputEnded{};
}

}  // namespace ashwicket::plain
