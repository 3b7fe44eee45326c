// Where the plain text of the game goes: lines for a reader who cannot see the screen (plain
// play on standard output, a transcript file, a screen reader's live region in a browser).
// The console's TextStream writes to every sink it is given; see console/text_stream.h.
#pragma once

#include <string_view>

namespace ashwicket {

// What the game waits for when it stops to let the player act.
enum class InputWait {
  Key,      // a page waits for any key
  Line,     // the prompt reads a command
  LastKey,  // "Press any key to continue": the key that ends the program
};

class TextSink {
 public:
  virtual ~TextSink() = default;

  // Plain text: printable characters of code page 437 and '\n' line ends, nothing else. A
  // prompt ("> ") comes without its line end; the stream ends that line before anything else.
  virtual void Write(std::string_view text) = 0;
  // The game has started to wait for the player; everything it showed has been written, so
  // this is the moment to flush.
  virtual void Waiting(InputWait wait) = 0;
};

}  // namespace ashwicket
