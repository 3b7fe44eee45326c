// The one line path of every front-end that reads whole lines (plain play, the browser's Text
// view): each line answers the next thing the game waits for. A page or the last key takes a
// line as Enter; a line that holds more than blanks, given at a page, also stays for the
// reader, which takes it as the next command, so a command typed while a page waits is not
// lost. A question (Wait::Answer) takes the line's first character that is not blank as the
// key that answers it, and carries nothing. The reader takes a line whole (TakeLine),
// converted to code page 437, in one pass, and filters its characters as it filters typed
// keys. Nothing is taken from the source before the game waits for it, so nothing typed ahead
// is thrown away by the waits that empty the keyboard first. LineBackend (line_backend.h) is
// the one backend that holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console_observer.h"
#include "console/key_queues.h"

namespace ashwicket {

// Where the lines come from: standard input, the page's field, a test's script.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next whole line, UTF-8 without its line end, if one is there or arrives within
  // timeout_s.
  virtual std::optional<std::string> NextLine(double timeout_s) = 0;
  // Every line has been taken and no more will come. May throw instead, when the input failed
  // rather than ended.
  virtual bool Ended() = 0;
};

class LineAnswers {
 public:
  explicit LineAnswers(LineSource& source) : source_(source) {}

  // The game has started waiting for this.
  void WaitsFor(Wait wait);
  // For a backend's PumpInput: a page or the last key still owed a line gets the next one as
  // Enter, if one comes within timeout_s. At the end of the lines the last key is given as if
  // pressed; any other wait ends in InputEnded. True if a line was given.
  bool PumpInput(KeyQueues& queues, double timeout_s);
  // For LineInput::TakeLine: while the reader waits, the line a page was left with, else the
  // next line, in code page 437. At the end of the lines: InputEnded.
  std::optional<std::string> TakeLine();
  // A line given at a page waits for the reader: the line typed ahead.
  bool HasLineTypedAhead() const { return typedAhead_.has_value(); }

 private:
  bool KeyOwed() const { return owed_ && !BeginsLine(wait_); }
  bool LineOwed() const { return owed_ && BeginsLine(wait_); }
  std::string ForReader(std::string_view line);

  LineSource& source_;
  Wait wait_ = Wait::Key;
  bool owed_ = false;
  std::optional<std::string> typedAhead_;  // UTF-8
};

}  // namespace ashwicket
