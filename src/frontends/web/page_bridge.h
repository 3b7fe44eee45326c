// The calls from the game into its page (the object AshwicketPage, in page/lifecycle.js). Only
// the web front-end's own files use them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/pixels/picture_fit.h"
#include "frontends/web/canvas_pixels.h"
#include "frontends/web/page_text_log.h"

namespace ashwicket::web {

// The game's module runs: the page may call it from now on, and learns the size of the picture
// it will be shown (its canvases are sized from this, not from a copy of the numbers).
void PageStarted(int pictureWidth, int pictureHeight);
// The local time of day now, in seconds since midnight.
double PageSecondsSinceMidnight();
// Copies an area of the pixels onto the canvas.
void PageShowPixels(const CanvasPixels& pixels, const PixelArea& area);
// Sleeps until a key reaches the page or timeout_s has passed. Blocks the game through
// Asyncify; the page runs on.
void PageWaitForInput(double timeout_s);
// One update of the log (UTF-8 paragraphs, each ended by '\n'), added to it as one piece,
// with the cue that ends it, which the page words for the view.
void PageLogUpdate(std::string_view paragraphs, LogCue cue);
// A command the game took (UTF-8), kept in the log above its answer but not announced.
void PageLogCommand(std::string_view command);
// What the game now waits for, as the page is told it. Each has its name for the page in
// page_bridge.cpp, and page/text_view.js knows the same names and refuses any other.
enum class PageWait {
  Key,      // a key to turn a page
  Line,     // a command at the prompt
  LastKey,  // the key after the game's last page
};
void PageWaiting(PageWait wait);
// Where the picture goes in the stage the page asked about (ashwicket_fit_picture), handed to
// the page's Screen.place by the name of each number.
void PagePlacePicture(const PictureFit& fit);
// Says the game is over (UTF-8), shows "Play again" and sleeps until the player chooses it.
void PageWaitForPlayAgain(std::string_view gameOver);
// The value of the page address's ?time-limit= parameter, if it has one.
std::optional<std::string> PageTimeLimitParameter();
// A message in place of the game, for what the player must fix.
void PageShowError(std::string_view utf8);

}  // namespace ashwicket::web
