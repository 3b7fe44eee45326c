// The game's screen as plain lines, for readers who cannot see it, and above all for listeners:
// each page once, when it is complete, ended by a cue when it does not say itself that it
// waits; each turn as the time left in words, the room text and exits when they are new to the
// player, and the prompt; a line when the time passes a mark while the prompt waits. Built from
// what the console reports (cleared, printed, the waits the game says) and the marks the game
// puts on its text (game/text_marks.h), so no text of the game exists twice. Three parts:
// ScreenLines collects, TurnTold and TimeTold decide, SinkWriter writes.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "play/narration/screen_lines.h"
#include "play/narration/sink_writer.h"
#include "play/narration/text_sink.h"
#include "play/narration/turn_told.h"

namespace ashwicket {

// Tells the sinks what the game shows, for as long as it lives.
class Narration final : public ConsoleObserver {
 public:
  Narration(Console& console, std::span<TextSink* const> sinks);
  ~Narration() override;
  Narration(const Narration&) = delete;
  Narration& operator=(const Narration&) = delete;

  void Cleared() override;
  void Printed(std::string_view text, bool lineEnd) override;
  void CursorMoved() override;
  void Marked(const TextMark& mark) override;
  void Waiting(Wait wait) override;

 private:
  // Where the reader is: its frames (the typed line, the countdown) are not told.
  enum class Reader { Away, TurnDue, TurnTold };
  // Where the reader's line comes from: typed at its prompt, or typed ahead at a page. A
  // turn before a line typed ahead tells only what is new, without a prompt: nobody waits at it.
  enum class Line { Typed, TypedAhead };
  // What was written last: two pages in a row are kept apart by an empty line.
  enum class LastWritten { Other, Page };

  void CountdownShown(double remaining_s);
  void Commanded(std::string_view command);
  void ReadingOver();
  void TellPage();
  void TellLeftovers();  // only text was left before a clear
  void TellTurn(double remaining_s);

  Console& console_;
  SinkWriter writer_;
  ScreenLines screen_;
  TurnTold turn_;
  Reader reader_ = Reader::Away;
  Line line_ = Line::Typed;  // of the reader's last wait
  LastWritten last_ = LastWritten::Other;
};

}  // namespace ashwicket
