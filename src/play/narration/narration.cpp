#include "play/narration/narration.h"

#include <algorithm>
#include <variant>

#include "game/countdown.h"
#include "play/narration/plain_lines.h"

namespace ashwicket {

namespace {

std::vector<std::string> Texts(const std::vector<ScreenLine>& lines) {
  std::vector<std::string> texts;
  for (const ScreenLine& line : lines) texts.push_back(line.text);
  return texts;
}

// One handler per kind of mark: a kind without one does not compile.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Whether the last line that reads as something asks for a key itself.
bool AsksForKey(const std::vector<ScreenLine>& lines) {
  const auto last = std::find_if(lines.rbegin(), lines.rend(),
                                 [](const ScreenLine& line) { return !IsBlank(Plain(line.text)); });
  return last != lines.rend() && last->role == TextRole::KeyLine;
}

}  // namespace

Narration::Narration(Console& console, std::span<TextSink* const> sinks)
    : console_(console), writer_(sinks) {
  if (writer_.Any()) console_.AddObserver(*this);
}

Narration::~Narration() {
  console_.RemoveObserver(*this);
}

void Narration::Cleared() {
  TellLeftovers();
  screen_.Cleared();
}

void Narration::Printed(std::string_view text, bool lineEnd) {
  // The reader's passes draw the typed line and the countdown: the player's own keys and a
  // number that changes thirty times a second are not for the reader of the text.
  if (reader_ != Reader::Away) return;
  screen_.Printed(text, lineEnd);
}

void Narration::CursorMoved() {
  if (reader_ != Reader::Away) return;
  screen_.CursorMoved();
}

void Narration::Marked(const TextMark& mark) {
  std::visit(Overloaded{
                 [this](const RoleMark& role) { screen_.Marked(role); },
                 [this](const CountdownMark& countdown) {
                   if (reader_ != Reader::Away) CountdownShown(countdown.remaining_s);
                 },
                 [this](const CommandMark& command) { Commanded(command.command); },
             },
             mark.what);
}

void Narration::Waiting(Wait wait) {
  switch (wait) {
    case Wait::Key:
    case Wait::LastKey:
    case Wait::Answer:
      TellPage();
      return;
    case Wait::LineBegins:
    case Wait::LineBeginsTypedAhead:
      reader_ = Reader::TurnDue;  // the turn is written with the first countdown
      line_ = wait == Wait::LineBeginsTypedAhead ? Line::TypedAhead : Line::Typed;
      return;
    case Wait::LineEnds:
      ReadingOver();
      return;
  }
}

void Narration::CountdownShown(double remaining_s) {
  remaining_s = ShownSeconds(remaining_s);
  if (reader_ != Reader::TurnTold) {
    TellTurn(remaining_s);
    reader_ = Reader::TurnTold;
    return;
  }
  if (const auto words = turn_.WhileWaiting(remaining_s)) {
    writer_.WriteLine(*words);
    writer_.RepeatPrompt();
    writer_.Flush();
  }
}

void Narration::ReadingOver() {
  if (reader_ == Reader::Away) return;
  // Whatever was drawn and not told (a turn the time ran out on) is gone with the reader.
  screen_.Forget();
  reader_ = Reader::Away;
}

void Narration::Commanded(std::string_view command) {
  turn_.Commanded(command);
  writer_.Commanded(command);
  // After the turn of a line typed ahead, what was written last is what that turn left it.
  if (line_ == Line::Typed) last_ = LastWritten::Other;
}

void Narration::TellPage() {
  const std::vector<ScreenLine> lines = screen_.TakeAll();
  const std::vector<std::string> texts = Texts(lines);
  const bool any = std::any_of(texts.begin(), texts.end(),
                               [](const std::string& text) { return !IsBlank(Plain(text)); });
  if (any) {
    if (last_ == LastWritten::Page) writer_.Write("\n");
    writer_.WriteLines(texts);
    last_ = LastWritten::Page;
    turn_.PageTold();
  }
  writer_.PageWaits(AsksForKey(lines));
  writer_.Flush();
}

void Narration::TellLeftovers() {
  if (!writer_.WriteLines(Texts(screen_.TakeAll()))) return;
  last_ = LastWritten::Other;
  turn_.LinesTold();
}

void Narration::TellTurn(double remaining_s) {
  // With no time left the death page replaces this turn before anyone sees it.
  if (remaining_s <= 0.0) return;
  const bool typedAhead = line_ == Line::TypedAhead;
  const TurnText turn = turn_.Tell(screen_.TakeWhole(), remaining_s, typedAhead);
  for (const std::string& line : turn.said) writer_.WriteLine(line);
  const bool shown = writer_.WriteLines(turn.shown);
  if (typedAhead) {
    // The command is already there: no prompt waits for it, and a page it shows stays apart
    // from the one before, as if this turn were not there.
    writer_.PromptOfLineTypedAhead(screen_.TakeBegun());
    if (!turn.said.empty() || shown) last_ = LastWritten::Other;
  } else {
    writer_.WritePrompt(screen_.TakeBegun());
    last_ = LastWritten::Other;
  }
  writer_.Flush();
}

}  // namespace ashwicket
