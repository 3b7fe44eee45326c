#include "game/narration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ashwicket {

namespace {

// The marks on the way down to zero that a waiting player hears about.
struct TimeMark {
  double remaining_s;
  std::string_view words;
};
constexpr std::array<TimeMark, 6> kTimeMarks = {{
    {600.0, "10 minutes left."},
    {300.0, "5 minutes left."},
    {120.0, "2 minutes left."},
    {60.0, "1 minute left."},
    {30.0, "30 seconds left."},
    {10.0, "10 seconds left."},
}};

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Only what a plain reader can take: printable characters.
std::string Printable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    out.push_back(byte < 0x20 || byte == 0x7F ? ' ' : ch);
  }
  return out;
}

// A line as it reads: printable, without the blanks that pad or lay it out on the screen
// (runs of them inside it become one).
std::string Plain(std::string_view text) {
  std::string out;
  for (const char ch : Printable(text)) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(ch);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A page's own last line may already say that it waits for a key.
bool SaysItWaits(std::string_view line) {
  std::string upper;
  for (const char ch : line) upper.push_back(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return upper.find("PRESS ANY KEY") != std::string::npos;
}

// Whole minutes and seconds, split as the countdown splits them (from whole milliseconds, so
// that a hair short of a minute never reads as 60 seconds).
struct MinutesSeconds {
  double minutes;
  float seconds;
};
MinutesSeconds Split(double remaining_s) {
  const double remaining_ms = std::round(remaining_s * 1000.0);
  const double minutes = std::trunc(remaining_ms / 60000.0);
  return {minutes, static_cast<float>((remaining_ms - 60000.0 * minutes) / 1000.0)};
}

}  // namespace

void MarkText(Console& console, TextRole role, std::string_view words) {
  console.Mark({static_cast<int>(role), words, 0.0});
}

void MarkCountdown(Console& console, double remaining_s) {
  console.Mark({static_cast<int>(TextRole::Countdown), {}, remaining_s});
}

void MarkCommand(Console& console, std::string_view command) {
  console.Mark({static_cast<int>(TextRole::Command), command, 0.0});
}

std::string TimeLeftInWords(int minutes, int seconds) {
  std::string words;
  if (minutes > 0) words = std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  if (seconds > 0 || minutes == 0) {
    if (!words.empty()) words += ' ';
    words += std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  }
  return words + " left.";
}

Narration::Narration(Console& console) : console_(console) {
  console_.AddObserver(*this);
}

Narration::~Narration() {
  console_.RemoveObserver(*this);
}

void Narration::Cleared() {
  if (!Active()) return;
  EndPartialLine();
  EmitPending(false);
  role_ = TextRole::Text;
  roleWords_.clear();
}

void Narration::Printed(std::string_view text, bool lineEnd) {
  if (!Active()) return;
  // The reader's passes draw the typed line and the countdown: the player's own keys and a
  // number that changes thirty times a second are not for the reader of the text.
  if (reading_) return;
  partial_ += text;
  if (lineEnd) {
    pending_.push_back({role_, partial_, roleWords_});
    partial_.clear();
  }
}

void Narration::CursorMoved() {
  if (!Active() || reading_) return;
  // Blanks printed and left by a cursor move only wipe part of the screen: not a line to read.
  if (IsBlank(partial_)) partial_.clear();
  EndPartialLine();
}

void Narration::Marked(const TextMark& mark) {
  if (!Active()) return;
  const auto role = static_cast<TextRole>(mark.kind);
  if (role == TextRole::Countdown) {
    if (reading_) CountdownShown(mark.value);
    return;
  }
  if (role == TextRole::Command) {
    Commanded(mark.words);
    return;
  }
  EndPartialLine();
  role_ = role;
  roleWords_ = mark.words;
}

void Narration::Waiting(Wait wait) {
  if (!Active()) return;
  switch (wait) {
    case Wait::Key:
    case Wait::LastKey:
      EndPartialLine();
      EmitPending(true);
      CuePage();
      Flush();
      return;
    case Wait::LineBegins:
      reading_ = true;
      turnShown_ = false;
      return;  // the turn is written with the first countdown
    case Wait::LineEnds:
      if (!reading_) return;
      // Whatever was drawn and not told (a turn the time ran out on) is gone with the reader.
      pending_.clear();
      partial_.clear();
      reading_ = false;
      return;
  }
}

void Narration::CountdownShown(double remaining_s) {
  const MinutesSeconds left = Split(remaining_s);
  remaining_s = left.minutes * 60.0 + static_cast<double>(left.seconds);
  if (!turnShown_) {
    turnShown_ = true;
    lastRemaining_s_ = remaining_s;
    // With no time left the death page replaces this turn before anyone sees it.
    if (remaining_s > 0.0) {
      EmitTurn(static_cast<int>(left.minutes), static_cast<int>(std::floor(left.seconds)));
      Flush();
    }
    return;
  }
  Announce(remaining_s);
}

void Narration::EndPartialLine() {
  if (partial_.empty()) return;
  pending_.push_back({role_, partial_, roleWords_});
  partial_.clear();
}

void Narration::EmitPending(bool page) {
  std::vector<std::string> lines;
  for (const Line& line : pending_) lines.push_back(line.text);
  pending_.clear();
  const bool any = std::any_of(lines.begin(), lines.end(),
                               [](const std::string& line) { return !IsBlank(Plain(line)); });
  if (!any) return;
  // Two pages in a row are kept apart by an empty line.
  if (page && pageLast_) Write("\n");
  WriteLines(lines);
  pageLast_ = page;
}

void Narration::CuePage() {
  if (SaysItWaits(lastLine_)) return;
  std::string out = lineOpen_ ? "\n" : "";
  lineOpen_ = false;
  for (TextSink* sink : console_.TextSinks()) {
    if (!sink->PageCue().empty()) sink->Write(out + std::string(sink->PageCue()) + '\n');
  }
  lastLine_ = "[cue]";
}

void Narration::Commanded(std::string_view command) {
  // An empty line asks for the whole turn again.
  if (command.empty()) tellRoomAgain_ = true;
  const std::string prompt = lineOpen_ ? "" : prompt_;
  lineOpen_ = false;
  for (TextSink* sink : console_.TextSinks()) {
    sink->Write(sink->EchoesCommands() ? prompt + std::string(command) + '\n'
                                       : std::string(prompt.empty() ? "\n" : ""));
  }
  lastLine_ = prompt_ + std::string(command);
  pageLast_ = false;
}

void Narration::EmitTurn(int minutes, int seconds) {
  WriteLine(TimeLeftInWords(minutes, seconds));

  std::vector<std::string> lines;  // what this turn shows the player
  std::vector<std::string> room;   // of which the room's own lines and exits
  std::string exits;
  bool sawTitle = false;
  bool sawHint = false;
  for (const Line& line : pending_) {
    switch (line.role) {
      case TextRole::Title:
        if (!titleSaid_ && !sawTitle) lines.push_back(line.words);
        sawTitle = true;
        break;
      case TextRole::Exits:
        exits = "Exits: " + line.words + ".";
        break;
      case TextRole::Hint:
        if (!hintSaid_ && !IsBlank(line.text)) lines.push_back(line.text);
        sawHint = true;
        break;
      case TextRole::Text:
      case TextRole::Countdown:
      case TextRole::Command:
        lines.push_back(line.text);
        if (!IsBlank(Plain(line.text))) room.push_back(Plain(line.text));
        break;
    }
  }
  titleSaid_ = titleSaid_ || sawTitle;
  hintSaid_ = hintSaid_ || sawHint;
  if (!exits.empty()) {
    lines.push_back(exits);
    room.push_back(exits);
  }
  pending_.clear();
  // A room already told, unchanged, is not told again unless the player asks.
  if (room != toldRoom_ || tellRoomAgain_) {
    WriteLines(lines);
    toldRoom_ = std::move(room);
  }
  tellRoomAgain_ = false;
  pageLast_ = false;

  // The prompt, which the player answers on the same line.
  prompt_ = Printable(partial_);
  partial_.clear();
  Write(prompt_);
  lineOpen_ = true;
}

void Narration::Announce(double remaining_s) {
  const TimeMark* passed = nullptr;
  for (const TimeMark& mark : kTimeMarks) {
    if (lastRemaining_s_ > mark.remaining_s && remaining_s <= mark.remaining_s) passed = &mark;
  }
  lastRemaining_s_ = remaining_s;
  if (passed == nullptr || remaining_s <= 0.0) return;
  WriteLine(passed->words);
  Write(prompt_);
  lineOpen_ = true;
}

void Narration::WriteLines(const std::vector<std::string>& lines) {
  std::string text;
  bool blankRun = true;  // no blank lines before the first
  for (const std::string& line : lines) {
    const std::string plain = Plain(line);
    if (IsBlank(plain)) {
      if (!blankRun) text += '\n';
      blankRun = true;
      continue;
    }
    text += plain + '\n';
    blankRun = false;
  }
  if (blankRun && !text.empty()) text.pop_back();  // and none after the last
  if (!text.empty()) Write(text);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (!IsBlank(Plain(*line))) {
      lastLine_ = Plain(*line);
      break;
    }
  }
}

void Narration::WriteLine(std::string_view text) {
  Write(std::string(text) + '\n');
}

void Narration::Write(std::string_view text) {
  if (text.empty()) return;
  std::string out;
  if (lineOpen_) out = "\n";
  lineOpen_ = false;
  out += text;
  for (TextSink* sink : console_.TextSinks()) sink->Write(out);
}

void Narration::Flush() {
  for (TextSink* sink : console_.TextSinks()) sink->Flush();
}

}  // namespace ashwicket
