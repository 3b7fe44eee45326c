// Puts the game's 80x25 screen on the terminal through curses, where PlaceScreen says: in the
// middle of a larger terminal with the rest blank on black, without the blank rows a shorter
// one has no room for, or a notice instead when the frame does not fit. Only cells that
// changed since the last frame are handed to curses, and curses sends only what differs from
// what the terminal shows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen_buffer.h"
#include "frontends/common/pc_screen/screen_place.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/terminal_colours.h"

namespace ashwicket::terminal {

class ScreenPainter {
 public:
  // bright: the game's dark grey drawn as light grey, the terminal's normal white.
  ScreenPainter(ColourDepth depth, bool bright);

  // Shows this frame, or the size notice while it does not fit the terminal. While a command
  // line is read, `rowsBeforeLine` is what the reader's frame needed (RowsNeeded) before any of
  // the line was typed, else 0: a frame that does not fit where that one would is too large
  // because of the line.
  void Show(const Cells& frame, int rowsBeforeLine);
  // Sends everything again: after a resize, a resume, or when asked to.
  void Repaint();
  // False while the size notice stands in for the game.
  bool ShowsGame() const { return notice_.empty(); }

 private:
  chtype StyleOf(int fg, int bg);
  void Blank();
  void Draw();
  void DrawFrame(const ScreenPlace& place);
  void DrawNotice(const std::vector<std::string>& lines);
  std::vector<std::string> Notice() const;

  struct PairEntry {
    short foreground;
    short background;
    short pair;
  };

  ColourDepth depth_;
  bool bright_ = false;
  std::array<chtype, 256> glyphs_{};
  std::array<chtype, 16 * 8> styles_{};  // by fg + 16 * bg, made on first use
  std::array<bool, 16 * 8> styled_{};
  std::vector<PairEntry> pairs_;  // curses colour pairs made so far
  short nextPair_ = 1;
  std::vector<std::string> notice_;  // the size notice shown, or nothing while the game shows
  Cells frame_{};                    // the game's latest frame
  bool haveFrame_ = false;
  int rowsBeforeLine_ = 0;   // see Show
  Cells drawn_{};            // what the window holds
  ScreenPlace drawnPlace_;   // and where
  bool drawnValid_ = false;  // false: draw every cell next time
};

}  // namespace ashwicket::terminal
