#include "frontends/plain/plain_game.h"

#include "console/ways_out.h"
#include "frontends/common/kept/kept_game_file.h"
#include "frontends/common/paragraphs/reflowed_sink.h"
#include "frontends/common/program/ending_signals.h"
#include "frontends/common/program/play_to_exit.h"
#include "frontends/plain/plain_backend.h"
#include "frontends/plain/standard_streams.h"
#include "game/page_waits.h"
#include "play/game_loop.h"

namespace ashwicket::plain {

int PlayPlain(int limitMinutes, int width, std::optional<TranscriptFile>& transcript) {
  const StandardStreams streams;
  return PlayToExitStatus(Program::Text, transcript, [&](TranscriptFile* file) {
    // A script is not a player: input from a pipe or a file neither resumes, keeps nor drops
    // a game.
    std::optional<KeptGameFile> kept;
    if (IsTerminal(kStandardInput)) kept.emplace();
    // Until the game waits, and where a signal cannot wake its waits, a signal ends the game at
    // once, the transcript's last line first; else at the next wait, by the one way out.
    EndingSignals signals(file);
    PlainBackend backend(kStandardInput, kStandardOutput, &signals);
    if (SignalsWakeTheWaits()) signals.Defer();
    Console console(backend);
    GameSinks sinks(width);
    sinks.Add(backend);
    if (file != nullptr) sinks.Add(*file);
    RunGame(console, limitMinutes, sinks.All(), &backend, kept ? &*kept : nullptr);
  });
}

}  // namespace ashwicket::plain
