#include "console/text_stream.h"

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

}  // namespace

void TextStream::Cleared() {
  if (!Active()) return;
  if (phase_ == Phase::Prompt) {
    // The reader is leaving for the death page; what it drew was only ever its own frame.
    pending_.clear();
    partial_.clear();
  }
  EndPartialLine();
  EmitPending();
  phase_ = Phase::Showing;
  role_ = TextRole::Text;
  roleWords_.clear();
}

void TextStream::Printed(std::string_view text, bool lineEnd) {
  if (!Active()) return;
  // The reader's passes draw the typed line and the countdown: the player's own keys and a
  // number that changes thirty times a second are not for the stream.
  if (phase_ == Phase::Prompt) return;
  if (phase_ != Phase::Showing) phase_ = Phase::Showing;
  partial_ += text;
  if (lineEnd) {
    pending_.push_back({role_, partial_, roleWords_});
    partial_.clear();
  }
}

void TextStream::CursorMoved() {
  if (!Active() || phase_ == Phase::Prompt) return;
  // Blanks printed and left by a cursor move only wipe part of the screen: not a line to read.
  if (IsBlank(partial_)) partial_.clear();
  EndPartialLine();
}

void TextStream::Marked(TextRole role, std::string_view words) {
  if (!Active()) return;
  EndPartialLine();
  role_ = role;
  roleWords_ = words;
}

void TextStream::PassStarted() {
  if (!Active() || phase_ == Phase::Prompt) return;
  phase_ = Phase::Prompt;
  turnShown_ = false;
}

void TextStream::CountdownShown(double minutes, float seconds) {
  if (!Active() || phase_ != Phase::Prompt) return;
  const double remaining_s = minutes * 60.0 + static_cast<double>(seconds);
  if (!turnShown_) {
    turnShown_ = true;
    lastRemaining_s_ = remaining_s;
    // With no time left the death page replaces this turn before anyone sees it.
    if (remaining_s > 0.0) EmitTurn(minutes, seconds);
    return;
  }
  Announce(remaining_s);
}

void TextStream::PassesEnded() {
  if (!Active() || phase_ != Phase::Prompt) return;
  phase_ = Phase::Showing;
}

void TextStream::AwaitingKey() {
  if (!Active() || phase_ == Phase::KeyWait) return;
  EmitPending();
  phase_ = Phase::KeyWait;
  NotifyWaiting(InputWait::Key);
}

void TextStream::AwaitingLastKey() {
  if (!Active() || phase_ == Phase::LastKeyWait) return;
  EndPartialLine();
  EmitPending();
  phase_ = Phase::LastKeyWait;
  NotifyWaiting(InputWait::LastKey);
}

void TextStream::EndPartialLine() {
  if (partial_.empty()) return;
  pending_.push_back({role_, partial_, roleWords_});
  partial_.clear();
}

void TextStream::EmitPending() {
  std::vector<std::string> lines;
  for (const Line& line : pending_) lines.push_back(line.text);
  pending_.clear();
  WriteLines(lines);
}

void TextStream::EmitTurn(double minutes, float seconds) {
  char timeLeft[40];
  std::snprintf(timeLeft, sizeof timeLeft, "Time left: %d:%02d.", static_cast<int>(minutes),
                static_cast<int>(std::floor(seconds)));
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
  NotifyWaiting(InputWait::Line);
}

void TextStream::Announce(double remaining_s) {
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

void TextStream::WriteLines(const std::vector<std::string>& lines) {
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

void TextStream::WriteLine(std::string_view text) {
  Write(std::string(text) + '\n');
}

void TextStream::Write(std::string_view text) {
  if (text.empty()) return;
  std::string out;
  if (lineOpen_) out = "\n";
  lineOpen_ = false;
  out += text;
  for (TextSink* sink : sinks_) sink->Write(out);
}

void TextStream::NotifyWaiting(InputWait wait) {
  for (TextSink* sink : sinks_) sink->Waiting(wait);
}

}  // namespace ashwicket
