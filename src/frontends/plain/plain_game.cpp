#include "frontends/plain/plain_game.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "frontends/plain/plain_backend.h"
#include "game/page_waits.h"
#include "play/game_loop.h"

namespace ashwicket::plain {

int PlayPlain(int limitMinutes, TranscriptFile* transcript) {
  // A closed standard output shows as EPIPE from write, not as a signal that kills us.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    PlainBackend backend(STDIN_FILENO, STDOUT_FILENO);
    Console console(backend);
    console.AddTextSink(backend);
    if (transcript != nullptr) console.AddTextSink(*transcript);
    RunGame(console, limitMinutes);
  } catch (const GameEnded& ended) {
    return ended.status;
  } catch (const OutputClosed&) {
    if (transcript != nullptr) transcript->EndedBy("standard output was closed");
    return 0;
  } catch (const TerminalHungUp&) {
    if (transcript != nullptr) transcript->EndedBySignal(SIGHUP);
    return 128 + SIGHUP;
  } catch (const std::exception& error) {
    if (transcript != nullptr) transcript->EndedBy(error.what());
    std::fprintf(stderr, "ashwicket: %s\n", error.what());
    return 1;
  }
}

}  // namespace ashwicket::plain
