#include "frontends/common/play_to_exit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "console/ways_out.h"
#include "frontends/common/signal_death.h"
#include "game/page_waits.h"
#include "play/game_end.h"

namespace ashwicket {

namespace {

// The game being played, for EndPlayNow.
Program g_program = Program::Terminal;
std::optional<TranscriptFile>* g_transcript = nullptr;

// Every game ended from outside comes here, once, after `play` has unwound and given back
// whatever it held: the transcript's last line says why, and a signal then ends the process
// by itself.
int EndedFromOutsideNow(Program program, std::optional<TranscriptFile>& transcript,
                        const EndedFromOutside& ended) {
  if (ended.signal == 0) {
    if (transcript) transcript->EndedBy(ended.how);
    return CloseTranscript(program, transcript, 0);
  }
  if (transcript) transcript->EndedBySignal(ended.signal);
  CloseTranscript(program, transcript, 0);
  DieBySignalNow(ended.signal);
}

}  // namespace

int PlayToExitStatus(Program program, std::optional<TranscriptFile>& transcript,
                     const std::function<void(TranscriptFile*)>& play) {
  g_program = program;
  g_transcript = &transcript;
  int status = 0;
  std::optional<EndedFromOutside> outside;
  std::string error;
  try {
    play(transcript ? &*transcript : nullptr);
    error = "internal error: the game ended without saying how";
  } catch (const GameEnded& ended) {
    status = ended.status;
  } catch (const EndedFromOutside& ended) {
    outside = ended;
  } catch (const std::runtime_error& failure) {
    // What the system refused us (a terminal, a display, a write): said as it is.
    error = failure.what();
  } catch (const std::exception& failure) {
    error = std::string("internal error: ") + failure.what();
  } catch (...) {
    error = "internal error of an unknown kind";
  }
  g_transcript = nullptr;
  if (outside) return EndedFromOutsideNow(program, transcript, *outside);
  if (!error.empty()) {
    if (transcript) transcript->EndedBy(error);
    std::fprintf(stderr, "%s: %s\n", ProgramName(program), error.c_str());
    status = 1;
  }
  return CloseTranscript(program, transcript, status);
}

void EndPlayNow(const std::string& how) {
  if (g_transcript != nullptr && g_transcript->has_value()) {
    (*g_transcript)->EndedBy(how);
    CloseTranscript(g_program, *g_transcript, 1);
  }
  std::fprintf(stderr, "%s: %s\n", ProgramName(g_program), how.c_str());
  std::fflush(stderr);
  // Not exit: whatever the libraries would tidy at exit may use the connection that is gone.
  std::_Exit(1);
}

}  // namespace ashwicket
