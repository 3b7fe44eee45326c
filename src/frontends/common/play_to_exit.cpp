#include "frontends/common/play_to_exit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "console/ways_out.h"
#include "frontends/common/signal_death.h"
#include "game/page_waits.h"

namespace ashwicket {

namespace {

// The game being played, for EndPlayNow.
Program g_program = Program::Terminal;
std::optional<TranscriptFile>* g_transcript = nullptr;

}  // namespace

int PlayToExitStatus(Program program, std::optional<TranscriptFile>& transcript,
                     const std::function<void(TranscriptFile*)>& play) {
  g_program = program;
  g_transcript = &transcript;
  int status = 0;
  int signal = 0;
  std::string error;
  try {
    play(transcript ? &*transcript : nullptr);
    error = "internal error: the game ended without saying how";
  } catch (const GameEnded& ended) {
    status = ended.status;
  } catch (const EndedFromOutside& ended) {
    if (transcript) transcript->EndedBy(ended.how);
  } catch (const Interrupted& interrupted) {
    signal = interrupted.signal;
  } catch (const std::runtime_error& failure) {
    // What the system refused us (a terminal, a display, a write): said as it is.
    error = failure.what();
  } catch (const std::exception& failure) {
    error = std::string("internal error: ") + failure.what();
  } catch (...) {
    error = "internal error of an unknown kind";
  }
  g_transcript = nullptr;
  if (signal != 0) {
    if (transcript) transcript->EndedBySignal(signal);
    CloseTranscript(program, transcript, 0);
    DieBySignalNow(signal);
  }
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
