// Where the plain text of the game goes: lines for a reader who cannot see the screen (plain
// play on standard output, a transcript file, a screen reader's live region in a browser).
// The console only keeps the list; the game's narration writes to it (game/narration.h).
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

  // The line that tells a listener a page waits for them, in this front-end's own words
  // ("[Press Enter to continue.]"); written after a page that does not say it itself.
  virtual std::string_view PageCue() const = 0;
  // Whether the commands the game took are written back after the prompt ("> LOOK"): for a
  // record read later, not for a reader who just typed them.
  virtual bool EchoesCommands() const { return false; }
};

}  // namespace ashwicket
