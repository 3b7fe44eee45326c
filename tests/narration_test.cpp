// The narration on its own: recorded console events in, the plain text each kind of sink gets
// out. No game runs; each case draws what the game would draw and marks it as the game does.
#include "play/narration/narration.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/text_marks.h"
#include "play/narration/turn_told.h"
#include "support/headless_backend.h"

namespace ashwicket {
namespace {

using Event = std::function<void(Console&)>;
using Events = std::vector<Event>;

// Each case's expected texts are exactly what this sink collects. Write keeps every piece in
// order. PageWaits writes "[cue]\n" only when the page did not ask for a key itself, so the
// expected texts show where the sink had to add its own cue. The flag given at construction tells
// the narration whether this sink wants commands written after their prompt.
struct Recorded final : TextSink {
  explicit Recorded(bool echoes) : echoes(echoes) {}
  void Write(std::string_view written) override { text += written; }
  void PageWaits(bool asksItself) override {
    if (!asksItself) text += "[cue]\n";
  }
  // The loop builds one sink with false (a reader who typed the commands and saw them) and one
  // with true (a record read back later). Only the second gets the command words after "> ".
  bool EchoesCommands() const override { return echoes; }
  bool echoes;
  std::string text;
};

// Each helper returns an Event that captures its arguments by value, so a case can be built up
// front and run later against the console that the loop creates for it.
Event Line(std::string text) {
  return [text](Console& console) { console.PrintLine(text); };
}
// Words default to empty because Hint, Text and KeyLine marks carry none; only Title and Exits
// marks carry words here.
Event Role(TextRole role, std::string words = {}) {
  return [role, words](Console& console) { MarkText(console, role, words); };
}
Event Clear() {
  return [](Console& console) { console.Clear(); };
}
// Only a Key wait ends a page in these cases; the sink's cue, or the page's own key line, is told
// at this point.
Event PageWaits() {
  return [](Console& console) { console.WaitsFor(Wait::Key); };
}
// This marks the remaining time without drawing anything. The expected texts show 1799.5 told as
// "29 minutes 59 seconds left." and 601.0 as "10 minutes 1 second left.", so fractions are
// dropped.
Event Countdown(double remaining_s) {
  return [remaining_s](Console& console) { MarkCountdown(console, remaining_s); };
}
// The reader's frame: the typed line and the countdown, drawn as the reader draws them.
Event Typed(std::string typed, double remaining_s) {
  // The cursor moves, the typed text, the countdown mark and the clock figures are all console
  // traffic. The case "the reader's frames are not told" expects none of it to reach a sink.
  return [typed, remaining_s](Console& console) {
    console.MoveCursor(20, 3);
    console.PrintLine(typed);
    console.MoveCursor(2, 32);
    MarkCountdown(console, remaining_s);
    console.PrintLine(" 29:50.000");
  };
}
Event Command(std::string command) {
  return [command](Console& console) {
    // The end-of-line wait comes before the command mark, matching the order in which the game
    // finishes reading a line and then names the command.
    console.WaitsFor(Wait::LineEnds);
    MarkCommand(console, command);
  };
}

// A page of these lines; the last asks for a key itself if `asks`.
Events Page(std::vector<std::string> lines, bool asks) {
  // Every page starts with Clear. The case "two pages kept apart" expects that to read as a blank
  // line between two pages, but not before the first.
  Events events = {Clear()};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The KeyLine mark goes just before the last line and only when `asks`, so that line is taken
    // as the page's own request for a key and the sink adds no cue. For example, {"Text."} with
    // asks false gives only Clear, the line and the wait.
    if (asks && i + 1 == lines.size()) events.push_back(Role(TextRole::KeyLine));
    events.push_back(Line(lines[i]));
  }
  events.push_back(PageWaits());
  return events;
}

// The turn screen with this room text, then the prompt and the reader's first frame.
Events Turn(std::vector<std::string> room, double remaining_s, bool typedAhead = false) {
  // The banner art and compass lines are printed but never appear in the expected texts. The title
  // and hint marks put "The Title." and "Type HELP." into kFirst, and the Exits mark's words come
  // out as "Exits: SOUTH." after the room lines.
  Events events = {Clear(),
                   Role(TextRole::Title, "The Title."),
                   Line("  _____  "),
                   Line(" /TITLE\\ "),
                   Role(TextRole::Exits, "SOUTH"),
                   Line("*---* + *---*"),
                   Role(TextRole::Hint),
                   Line(""),
                   Line("Type HELP."),
                   Line(""),
                   Role(TextRole::Text)};
  for (const std::string& line : room) events.push_back(Line(line));
  events.push_back([](Console& console) { console.Print("> "); });
  events.push_back([typedAhead](Console& console) {
    // LineBeginsTypedAhead is used where a command was already typed while a page waited. The
    // cases built with it expect no "> " told for that turn.
    console.WaitsFor(typedAhead ? Wait::LineBeginsTypedAhead : Wait::LineBegins);
  });
  // The countdown follows the wait, as the reader's first frame does; its value becomes the time
  // told for the turn.
  events.push_back(Countdown(remaining_s));
  return events;
}

// Parts are copied in order into one flat list, so a case reads as the sequence of screens the
// game would draw.
Events Joined(std::vector<Events> parts) {
  Events all;
  for (Events& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// kFirst is the first turn's time, title and hint; later turns drop the title and the hint.
const std::string kFirst = "29 minutes 59 seconds left.\nThe Title.\nType HELP.\n";
// The narration's own answer to a command that left the screen as it was, with its line end.
const std::string kNothing = std::string(kNothingHappens) + "\n";

TEST(Narration, TellsWhatTheConsoleShowed) {
  const struct {
    const char* name;
    Events events;
    std::string text;  // for a reader who typed the commands
    // An empty echo means the record must get the same text as the plain sink.
    std::string echo;  // for a record with the commands ("" when the same)
  } cases[] = {
      {"a page that asks for a key itself", Page({"Text.", "", "PRESS ANY KEY..."}, true),
       "Text.\n\nPRESS ANY KEY...\n", ""},
      {"a page cued by the sink", Page({"Text."}, false), "Text.\n[cue]\n", ""},
      {"two pages kept apart", Joined({Page({"One."}, false), Page({"Two."}, false)}),
       "One.\n[cue]\n\nTwo.\n[cue]\n", ""},
      {"layout blanks read as one", Page({"", "LOOK      - EXITS  ", "", "", "END"}, false),
       "LOOK - EXITS\n\nEND\n[cue]\n", ""},
      {"the first turn: time, title, hint, room, exits, prompt",
       Turn({"A room.", "", "A clue."}, 1799.5), kFirst + "A room.\n\nA clue.\nExits: SOUTH.\n> ",
       ""},
      {"the reader's frames are not told",
       Joined({Turn({"A room."}, 1799.5), {Typed("NOR", 1799.0), Typed("NORTH", 1798.0)}}),
       kFirst + "A room.\nExits: SOUTH.\n> ", ""},
      {"a mark passed at the prompt",
       Joined({Turn({"A room."}, 601.0), {Countdown(600.5), Countdown(599.9)}}),
       "10 minutes 1 second left.\nThe Title.\nType HELP.\nA room.\nExits: SOUTH.\n> \n"
       "10 minutes left.\n> ",
       ""},
      {"a command that changed nothing",
       Joined({Turn({"A room."}, 1799.5), {Command("XYZZY")}, Turn({"A room."}, 1790.0)}),
       kFirst + "A room.\nExits: SOUTH.\n> \n" + kNothing + "> ",
       kFirst + "A room.\nExits: SOUTH.\n> XYZZY\n" + kNothing + "> "},
      {"an empty line tells it all again",
       Joined({Turn({"A room."}, 1799.5), {Command("")}, Turn({"A room."}, 1790.0)}),
       kFirst +
           "A room.\nExits: SOUTH.\n> \n29 minutes 50 seconds left.\nA room.\nExits: SOUTH.\n> ",
       kFirst +
           "A room.\nExits: SOUTH.\n> \n29 minutes 50 seconds left.\nA room.\nExits: SOUTH.\n> "},
      {"arriving tells the new room",
       Joined({Turn({"A room."}, 1799.5), {Command("SOUTH")}, Turn({"Another room."}, 1790.0)}),
       kFirst + "A room.\nExits: SOUTH.\n> \nAnother room.\nExits: SOUTH.\n> ",
       kFirst + "A room.\nExits: SOUTH.\n> SOUTH\nAnother room.\nExits: SOUTH.\n> "},
      {"a take is told by its own line only",
       Joined({Turn({"A room.", "A clue."}, 1799.5),
               {Command("TAKE CLUE"), Line("You take the clue.")},
               Turn({"A room."}, 1790.0)}),
       kFirst + "A room.\nA clue.\nExits: SOUTH.\n> \nYou take the clue.\n> ",
       kFirst + "A room.\nA clue.\nExits: SOUTH.\n> TAKE CLUE\nYou take the clue.\n> "},
      {"a page answers its command",
       Joined({Turn({"A room."}, 1799.5),
               {Command("HELP")},
               Page({"Help."}, false),
               Turn({"A room."}, 1790.0)}),
       kFirst + "A room.\nExits: SOUTH.\n> \nHelp.\n[cue]\n> ",
       kFirst + "A room.\nExits: SOUTH.\n> HELP\nHelp.\n[cue]\n> "},
      {"a command typed at a page has no turn before it",
       Joined({Turn({"A room."}, 1799.5),
               {Command("HELP")},
               Page({"Help."}, false),
               Turn({"A room."}, 1700.0, true),
               {Command("LOOK")},
               Page({"South."}, false)}),
       kFirst + "A room.\nExits: SOUTH.\n> \nHelp.\n[cue]\n\nSouth.\n[cue]\n",
       kFirst + "A room.\nExits: SOUTH.\n> HELP\nHelp.\n[cue]\n> LOOK\n\nSouth.\n[cue]\n"},
      {"a command typed at the first page: the first turn still says the time",
       Joined({Page({"Story."}, true),
               Turn({"A room."}, 1799.5, true),
               {Command("SOUTH")},
               Turn({"Another room."}, 1790.0)}),
       "Story.\n" + kFirst + "A room.\nExits: SOUTH.\nAnother room.\nExits: SOUTH.\n> ",
       "Story.\n" + kFirst + "A room.\nExits: SOUTH.\n> SOUTH\nAnother room.\nExits: SOUTH.\n> "},
      {"a turn the time ran out on is not told",
       Joined({Turn({"A room."}, 1799.5),
               {Command("NORTH")},
               Turn({"A room."}, 0.0),
               {[](Console& console) { console.WaitsFor(Wait::LineEnds); }},
               Page({"Dead."}, true)}),
       kFirst + "A room.\nExits: SOUTH.\n> \nDead.\n",
       kFirst + "A room.\nExits: SOUTH.\n> NORTH\nDead.\n"},
  };
  // Each case gets a fresh backend, console and pair of sinks, so nothing one case leaves behind
  // reaches the next.
  for (const auto& c : cases) {
    testing::HeadlessBackend backend;
    Console console(backend);
    Recorded plain(false);
    Recorded record(true);
    TextSink* const sinks[] = {&plain, &record};
    {
      // The narration lives only in this scope, so it is destroyed before the texts are compared;
      // the expectations therefore cover everything it writes up to its destruction.
      Narration narration(console, sinks);
      for (const Event& event : c.events) event(console);
    }
    EXPECT_EQ(plain.text, c.text) << c.name;
    // Both sinks receive the same events; they differ only where commands are echoed.
    EXPECT_EQ(record.text, c.echo.empty() ? c.text : c.echo) << c.name;
  }
}

}  // namespace
}  // namespace ashwicket
