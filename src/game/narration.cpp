#include "game/narration.h"

#include <array>
#include <cmath>
#include <cstdio>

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

// A line as it reads: printable, without the blanks that pad it on the screen.
std::string Plain(std::string_view text) {
  std::string out = Printable(text);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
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

Narration::Narration(Console& console) : console_(console) {
  console_.AddObserver(*this);
}

Narration::~Narration() {
  console_.RemoveObserver(*this);
}

void Narration::Cleared() {
  if (!Active()) return;
  EndPartialLine();
  EmitPending();
  phase_ = Phase::Showing;
  role_ = TextRole::Text;
  roleWords_.clear();
}

void Narration::Printed(std::string_view text, bool lineEnd) {
  if (!Active()) return;
  // The reader's passes draw the typed line and the countdown: the player's own keys and a
  // number that changes thirty times a second are not for the reader of the text.
  if (phase_ == Phase::Reading) return;
  phase_ = Phase::Showing;
  partial_ += text;
  if (lineEnd) {
    pending_.push_back({role_, partial_, roleWords_});
    partial_.clear();
  }
}

void Narration::CursorMoved() {
  if (!Active() || phase_ == Phase::Reading) return;
  // Blanks printed and left by a cursor move only wipe part of the screen: not a line to read.
  if (IsBlank(partial_)) partial_.clear();
  EndPartialLine();
}

void Narration::Marked(const TextMark& mark) {
  if (!Active()) return;
  const auto role = static_cast<TextRole>(mark.kind);
  if (role == TextRole::Countdown) {
    if (phase_ == Phase::Reading) CountdownShown(mark.value);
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
      EndPartialLine();
      EmitPending();
      phase_ = Phase::KeyWait;
      break;
    case Wait::LineBegins:
      phase_ = Phase::Reading;
      turnShown_ = false;
      return;  // the turn is written with the first countdown
    case Wait::LineEnds:
      if (phase_ != Phase::Reading) return;
      // Whatever was drawn and not told (a turn the time ran out on) is gone with the reader.
      pending_.clear();
      partial_.clear();
      phase_ = Phase::Showing;
      return;
    case Wait::LastKey:
      EndPartialLine();
      EmitPending();
      phase_ = Phase::LastKeyWait;
      break;
  }
  Flush();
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

void Narration::EmitPending() {
  std::vector<std::string> lines;
  for (const Line& line : pending_) lines.push_back(line.text);
  pending_.clear();
  WriteLines(lines);
}

void Narration::EmitTurn(int minutes, int seconds) {
  char timeLeft[40];
  std::snprintf(timeLeft, sizeof timeLeft, "Time left: %d:%02d.", minutes, seconds);
  WriteLine(timeLeft);

  std::vector<std::string> lines;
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
        lines.push_back(line.text);
        break;
    }
  }
  titleSaid_ = titleSaid_ || sawTitle;
  hintSaid_ = hintSaid_ || sawHint;
  if (!exits.empty()) lines.push_back(exits);
  pending_.clear();
  WriteLines(lines);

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
