#include "frontends/plain/plain_game.h"

#include <vector>

#include "console/ways_out.h"
#include "frontends/common/ending_signals.h"
#include "frontends/common/play_to_exit.h"
#include "frontends/plain/plain_backend.h"
#include "frontends/plain/standard_streams.h"
#include "game/page_waits.h"
#include "play/game_loop.h"

namespace ashwicket::plain {

int PlayPlain(int limitMinutes, std::optional<TranscriptFile>& transcript) {
  const StandardStreams streams;
  return PlayToExitStatus(Program::Terminal, transcript, [&](TranscriptFile* file) {
    // Nothing to give back: a signal ends the game at once, the transcript's last line first.
    const EndingSignals signals(file);
    PlainBackend backend(kStandardInput, kStandardOutput);
    Console console(backend);
    std::vector<TextSink*> sinks = {&backend};
    if (file != nullptr) sinks.push_back(file);
    RunGame(console, limitMinutes, sinks);
  });
}

}  // namespace ashwicket::plain
