#include "frontends/plain/plain_game.h"

#include <unistd.h>

#include <csignal>

#include "console/ways_out.h"
#include "frontends/common/ending_signals.h"
#include "frontends/common/play_to_exit.h"
#include "frontends/common/reflowed_sink.h"
#include "frontends/plain/plain_backend.h"
#include "game/page_waits.h"
#include "play/game_loop.h"

namespace ashwicket::plain {

int PlayPlain(int limitMinutes, int width, std::optional<TranscriptFile>& transcript) {
  // A closed standard output shows as EPIPE from write, not as a signal that kills us.
  std::signal(SIGPIPE, SIG_IGN);
  return PlayToExitStatus(Program::Terminal, transcript, [&](TranscriptFile* file) {
    // Nothing to give back: a signal ends the game at once, the transcript's last line first.
    const EndingSignals signals(file);
    PlainBackend backend(STDIN_FILENO, STDOUT_FILENO);
    Console console(backend);
    GameSinks sinks(width);
    sinks.Add(backend);
    if (file != nullptr) sinks.Add(*file);
    RunGame(console, limitMinutes, sinks.All());
  });
}

}  // namespace ashwicket::plain
