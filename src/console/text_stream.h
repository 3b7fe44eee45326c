// The game's screen as plain lines, for readers who cannot see it: each page once, when it is
// complete; each turn as "Time left", the room text, the exits and the prompt; a line when the
// time passes a mark while the prompt waits. Built from what the console is asked to do (clear,
// print, wait, the reader's passes) plus the few marks the turn screen gives about its drawings
// (console.MarkText), so no text of the game exists twice.
//
// The console's waits tell the stream where the game stands: page waits block in AwaitInput,
// the command reader runs its passes through the pass-rate limit, and the only other sleep is
// the wait for the last key after "Press any key to continue".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_sink.h"

namespace ashwicket {

// What printed text is, to a reader of the stream.
enum class TextRole {
  Text,   // read as printed
  Title,  // drawn lettering: read once per game, as the words given with the mark
  Exits,  // a drawing of the exits: read after the room text, as "Exits: <words>."
  Hint,   // read once per game
};

class TextStream {
 public:
  void AddSink(TextSink& sink) { sinks_.push_back(&sink); }
  bool Active() const { return !sinks_.empty(); }

  // What the console does, as it happens.
  void Cleared();
  void Printed(std::string_view text, bool lineEnd);
  void CursorMoved();
  void Marked(TextRole role, std::string_view words);
  void PassStarted();
  void CountdownShown(double minutes, float seconds);
  void PassesEnded();
  void AwaitingKey();
  void AwaitingLastKey();

 private:
  enum class Phase { Showing, Prompt, KeyWait, LastKeyWait };
  struct Line {
    TextRole role = TextRole::Text;
    std::string text;
    std::string words;  // the mark's words, for drawings
  };

  void EndPartialLine();
  void EmitPending();                                      // as a page
  void WriteLines(const std::vector<std::string>& lines);  // blank runs collapsed
  void EmitTurn(double minutes, float seconds);
  void Announce(double remaining_s);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void NotifyWaiting(InputWait wait);

  std::vector<TextSink*> sinks_;
  Phase phase_ = Phase::Showing;
  TextRole role_ = TextRole::Text;
  std::string roleWords_;
  std::vector<Line> pending_;
  std::string partial_;     // printed since the last line end
  bool turnShown_ = false;  // this prompt's turn has been written
  double lastRemaining_s_ = 0.0;
  bool titleSaid_ = false;
  bool hintSaid_ = false;
  bool lineOpen_ = false;  // the prompt was written without its line end
  std::string prompt_;     // as the game printed it, for saying it again after an announcement
};

}  // namespace ashwicket
