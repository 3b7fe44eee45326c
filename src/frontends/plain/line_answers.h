// How a player who types whole lines answers the game: each line answers the next thing the
// game waits for. A page takes one line as its key, whatever the line holds; the prompt takes
// the line's characters as typed keys, then Enter, so they pass the same filter as keys typed
// at the full screen. Nothing is handed over before the game waits for it, so nothing typed
// ahead is thrown away by the waits that empty the keyboard first.
#pragma once

#include <string_view>

#include "console/key_queues.h"
#include "console/text_sink.h"

namespace ashwicket::plain {

// Input ended while the game waited for a page's key or a command. The game is then ended the
// way the quit words end it.
struct EndOfInput {};

class LineAnswers {
 public:
  // The game has started to wait.
  void Waiting(InputWait wait);
  // Whether the game waits for a line it has not been given yet.
  bool Owed() const { return owed_; }

  // The next line, UTF-8 without its line end.
  void Answer(std::string_view line, KeyQueues& queues);
  // No more lines will come: the last key is given as if pressed; any other wait ends in
  // EndOfInput, once.
  void NoMoreLines(KeyQueues& queues);

 private:
  InputWait wait_ = InputWait::Key;
  bool owed_ = false;
};

}  // namespace ashwicket::plain
