#include "frontends/plain/line_answers.h"

#include <cstdint>

#include "console/keys.h"
#include "frontends/common/cp437_text.h"

namespace ashwicket::plain {

namespace {

void Type(const KeyPress& key, KeyQueues& queues) {
  queues.Press(key);
  queues.Release(key.code);
}

}  // namespace

void LineAnswers::Waiting(InputWait wait) {
  wait_ = wait;
  owed_ = true;
}

void LineAnswers::Answer(std::string_view line, KeyQueues& queues) {
  if (!owed_) return;
  owed_ = false;
  if (wait_ == InputWait::Line) {
    for (const char ch : TextToCp437(line)) {
      Type(KeyPress::Character(static_cast<std::uint8_t>(ch)), queues);
    }
  }
  Type(KeyPress::Character(kKeyEnter), queues);
}

void LineAnswers::NoMoreLines(KeyQueues& queues) {
  if (!owed_) return;
  owed_ = false;
  if (wait_ != InputWait::LastKey) throw EndOfInput{};
  Type(KeyPress::Character(kKeyEnter), queues);
}

}  // namespace ashwicket::plain
