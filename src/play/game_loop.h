// The game's entry point for every front-end.
#pragma once

#include <span>
#include <string>

#include "console/console.h"
#include "game/game_state.h"
#include "game/kept_games.h"
#include "game/page_waits.h"
#include "play/line_input.h"
#include "play/narration/text_sink.h"

namespace ashwicket {

// A new game on a cleared screen in the colours of play: room 1, nothing carried, the time
// limit fixed but not yet running. Start-up begins with it; tests that start in the middle too.
void NewGame(Game& game, int limitMinutes = kDefaultLimitMinutes);
// The time limit starts to run from the clock's reading now.
void StartTheClock(Game& game);

// Start-up: the opening story page, a key, and the time limit starts. Notices about keeping
// the game, if any, stand at the foot of the page.
void StartUp(Game& game, int limitMinutes = kDefaultLimitMinutes,
             std::span<const std::string> notices = {});
// One turn: the turn screen, the room text, a command read (from `lines`, for a front-end that
// reads them) and run.
void PlayTurn(Game& game, LineInput* lines = nullptr);

// Start-up, or the kept game resumed if the player wants it, then the turn loop, told as
// plain text to the sinks; a front-end that reads whole lines gives them. The game is kept in
// `kept`, if given, after every turn and on the way out when anything but its own end stops
// it. Never returns: the game ends by throwing GameEnded (play/game_end.h) or one of the ways
// out of a backend's waits (console/ways_out.h).
[[noreturn]] void RunGame(Console& console, int limitMinutes = kDefaultLimitMinutes,
                          std::span<TextSink* const> sinks = {}, LineInput* lines = nullptr,
                          KeptGames* kept = nullptr);

}  // namespace ashwicket
