// The game's screen as plain lines, for readers who cannot see it, and above all for listeners:
// each page once, when it is complete, ended by a cue when it does not say itself that it
// waits; each turn as the time left in words, the room text and exits when they are new to the
// player (on arrival, after a change, or asked for with an empty line), and the prompt; a line
// when the time passes a mark while the prompt waits. Built from what the console reports
// (cleared, printed, the waits the game says) plus the marks the game gives about its
// drawings, its countdown and the commands it takes, so no text of the game exists twice.
// Written to every text sink of the console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace ashwicket {

// What printed text is, to a reader of the plain text.
enum class TextRole {
  Text,       // read as printed
  Title,      // drawn lettering: read once per game, as the words given with the mark
  Exits,      // a drawing of the exits: read after the room text, as "Exits: <words>."
  Hint,       // read once per game
  Countdown,  // the reader's countdown, with the seconds left (not text: a moment in time)
  Command,    // the command the reader took, normalised (not text: what the player said)
};

// Says what the text printed from here on is; the screen is not affected.
void MarkText(Console& console, TextRole role, std::string_view words = {});
// The reader is about to draw its countdown with this much time left.
void MarkCountdown(Console& console, double remaining_s);
// The reader took this command.
void MarkCommand(Console& console, std::string_view command);

// "29 minutes 51 seconds left.", as a speech synthesiser reads a duration.
std::string TimeLeftInWords(int minutes, int seconds);

// Tells the console's text sinks what the game shows, for as long as it lives.
class Narration final : public ConsoleObserver {
 public:
  explicit Narration(Console& console);
  ~Narration() override;
  Narration(const Narration&) = delete;
  Narration& operator=(const Narration&) = delete;

  void Cleared() override;
  void Printed(std::string_view text, bool lineEnd) override;
  void CursorMoved() override;
  void Marked(const TextMark& mark) override;
  void Waiting(Wait wait) override;

 private:
  struct Line {
    TextRole role = TextRole::Text;
    std::string text;
    std::string words;  // the mark's words, for drawings
  };

  bool Active() const { return !console_.TextSinks().empty(); }
  void CountdownShown(double remaining_s);
  void Commanded(std::string_view command);
  void EndPartialLine();
  void EmitPending(bool page);  // a page waits, or only text was left before a clear
  void CuePage();
  void WriteLines(const std::vector<std::string>& lines);  // blank runs collapsed
  void EmitTurn(int minutes, int seconds);
  void Announce(double remaining_s);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);
  void Flush();

  Console& console_;
  bool reading_ = false;  // between the reader's beginning and end: its frames are not told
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
  std::vector<std::string> toldRoom_;  // the room lines and exits of the last turn told in full
  bool tellRoomAgain_ = false;         // the player asked for the full turn (an empty line)
  bool pageLast_ = false;              // the last thing written was a page (and its cue)
  std::string lastLine_;               // the last line written, for the cue
};

}  // namespace ashwicket
