// What the window says when it cannot open as asked: why there is no window at all, or that a
// --scale too large for the screen was reduced. Pure, so that every wording is tested without a
// display.
#pragma once

#include <SDL_rect.h>

#include <optional>
#include <string>

#include "frontends/common/program/options.h"

namespace ashwicket::window {

// Why no window opens. `requested` is SDL_VIDEODRIVER (null when unset), `sdlError` SDL's own
// words for a failed start (null when SDL started, on a driver that draws nowhere a player
// could see).
std::string NoWindowReason(const char* requested, const char* sdlError);

// The driver draws nowhere a player could see (SDL's fallbacks when it finds no display).
bool IsInvisibleDriver(const char* driver);

// A line for the player when `scale` (from --scale; 0 for none) makes a window larger than
// `usable`, naming the size the window opens at instead (`opened`); none when it fits.
std::optional<std::string> ReducedScaleNotice(Look look, int scale, const SDL_Rect& usable,
                                              const SDL_Rect& opened);

}  // namespace ashwicket::window
