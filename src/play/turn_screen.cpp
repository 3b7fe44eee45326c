/*
 * Draws the frame every turn starts from: a cleared screen, the lettered banner, a compass of the
 * current room's exits and the help hint. A text mark comes before each part (title, exits, hint).
 * A closing Text mark makes whatever the turn prints next ordinary text again. This way a plain
 * reader gets words for the drawings and not their characters.
 */
#include "play/turn_screen.h"

#include <string>
#include <string_view>

#include "game/text_marks.h"
#include "world/movement.h"

namespace ashwicket {

namespace {

// The banner's lettering, which a reader of the plain text hears as words.
constexpr std::string_view kSeries = "Corvellane";
constexpr std::string_view kCredit = "Written by: Orvandel";
constexpr std::string_view kEpisode = "Episode Two:";
constexpr std::string_view kEpisodeTitle = "Ashwicket";

std::string Spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// A 32-column frame text, padded on the right.
std::string Framed(std::string_view text) {
  std::string padded(text);
  // The text is padded or cut to exactly 32 columns, the width of the underscore rule, so both
  // frame rows line up between the slashes.
  padded.resize(32, ' ');
  return padded;
}

bool Names(std::string_view exits, std::string_view direction) {
  // A plain substring test: "NORTH, SOUTH, EAST, OR WEST" names all four directions, while "NORTH
  // OR EAST" names only N and E.
  return exits.find(direction) != std::string_view::npos;
}

void DrawBanner(Console& console) {
  MarkText(console, TextRole::Title,
           std::string(kSeries) + ", " + std::string(kEpisode) + " " + std::string(kEpisodeTitle) +
               ". " + std::string(kCredit) + ".");
  const std::string underscores(32, '_');
  console.PrintLine();
  console.PrintLine();
  console.PrintLine();
  console.PrintLine(Spaces(23) + underscores + Spaces(24));
  console.PrintLine(Spaces(22) + "/" + Framed(kSeries) + "\\" + Spaces(21));
  console.PrintLine(Spaces(22) + "/" + Framed(kCredit) + "\\" + Spaces(24));
  console.PrintLine(Spaces(22) + "/" + underscores + "\\" + Spaces(20));
  console.PrintLine(Spaces(76));
  console.PrintLine(Spaces(33) + std::string(kEpisode));
  console.PrintLine(Spaces(31) + std::string(kEpisodeTitle));
}

// The compass letter stands in its place when the exit text names that direction.
void DrawCompass(Console& console, std::string_view exits) {
  MarkText(console, TextRole::Exits, exits);
  console.Print(Spaces(38));
  // The N and S rows print nothing when that exit is missing. W and E print a space instead, which
  // keeps the plus sign in its column.
  console.PrintLine(Names(exits, "NORTH") ? "N" : "");
  console.Print("*---------------------------------* ");
  console.Print(Names(exits, "WEST") ? "W" : " ");
  console.Print(" + ");
  console.Print(Names(exits, "EAST") ? "E" : " ");
  console.PrintLine(" *------------------------------------*");
  console.Print(Spaces(38));
  console.PrintLine(Names(exits, "SOUTH") ? "S" : "");
}

}  // namespace

void DrawTurnScreen(Game& game) {
  Console& console = game.console;
  console.Clear();
  DrawBanner(console);
  DrawCompass(console, ExitText(game.state.currentRoom));
  MarkText(console, TextRole::Hint);
  console.PrintLine();
  console.PrintLine("If you are stuck just type HELP.");
  console.PrintLine();
  MarkText(console, TextRole::Text);
}

}  // namespace ashwicket
