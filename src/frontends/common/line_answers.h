// How a player who types whole lines answers the game: each line answers the next thing the
// game waits for. A page takes a line as its key; a line that holds more than blanks also
// stays for the reader, which takes it as the next command, so a command typed while a page
// waits is not lost. The reader takes a line itself, converted to code page 437, and filters
// its characters as it filters typed keys. Nothing is handed over before the game waits for
// it, so nothing typed ahead is thrown away by the waits that empty the keyboard first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console_observer.h"
#include "console/key_queues.h"

namespace ashwicket {

class LineAnswers {
 public:
  // The game has started waiting.
  void WaitsFor(Wait wait);
  // Whether a page or the last key waits for a line it has not been given yet.
  bool KeyOwed() const { return owed_ && wait_ != Wait::LineBegins; }
  // Whether the reader waits for a line it has not been given yet.
  bool LineOwed() const { return owed_ && wait_ == Wait::LineBegins; }

  // The next line, UTF-8 without its line end, for the page or the last key: one Enter.
  void AnswerKey(std::string_view line, KeyQueues& queues);
  // For the reader: the line a page was left with, if it holds more than blanks, in code page
  // 437. Ask before taking a new line.
  std::optional<std::string> CarriedLine();
  // The next line, UTF-8 without its line end, for the reader: the line in code page 437.
  std::string AnswerLine(std::string_view line);
  // No more lines will come: the last key is given as if pressed; any other wait ends in
  // InputEnded, once.
  void NoMoreLines(KeyQueues& queues);
  // ... said by the reader, which takes no keys: InputEnded.
  [[noreturn]] void NoMoreLines();

 private:
  Wait wait_ = Wait::Key;
  bool owed_ = false;
  std::optional<std::string> carried_;  // UTF-8
};

}  // namespace ashwicket
