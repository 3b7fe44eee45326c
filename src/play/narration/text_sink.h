// Where the plain text of the game goes: lines for a reader who cannot see the screen (plain
// play on standard output, a transcript file, a screen reader's live region in a browser).
// The narration writes to each (play/narration/narration.h).
#pragma once

#include <string_view>

namespace ashwicket {

class TextSink {
 public:
  virtual ~TextSink() = default;

  // Plain text: printable characters of code page 437 and '\n' line ends, nothing else. A
  // prompt ("> ") comes without its line end; the narration ends that line before anything
  // else.
  virtual void Write(std::string_view text) = 0;
  // The game has started to wait for the player and everything it showed has been written:
  // the moment to flush.
  virtual void Flush() {}

  // A page now waits for a key, its text written. `asksItself`: the page's own last line
  // already asks for a key. The sink writes the cue its reader needs, in its own words, if any.
  virtual void PageWaits(bool asksItself) = 0;
  // Whether the commands the game took are written back after the prompt ("> LOOK"): for a
  // record read later, not for a reader who just typed them.
  virtual bool EchoesCommands() const { return false; }
  // The reader took this command (normalised), after everything written before it: for a sink
  // that keeps commands apart from the text (the browser's log).
  virtual void Commanded(std::string_view /*command*/) {}
};

}  // namespace ashwicket
