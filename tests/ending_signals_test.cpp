// Interrupt, terminate and hang-up where there is no terminal to give back: the process ends by
// the signal, and the transcript's last line says so.
#include "frontends/common/ending_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace ashwicket {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class EndingSignalsDeathTest : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalsDeathTest, ASignalEndsTheProcessAfterTheTranscriptsLastLine) {
  const int signal = GetParam();
  char name[] = "/tmp/ashwicket-ending-signals-XXXXXX";
  close(mkstemp(name));
  const std::string path = name;
  EXPECT_EXIT(
      {
        std::signal(signal, SIG_DFL);  // as a game started from a shell has it
        TranscriptFile transcript(path, 45);
        const EndingSignals signals(&transcript);
        transcript.Write("> ");
        raise(signal);
      },
      testing::KilledBySignal(signal), "");
  EXPECT_EQ(Contents(path),
            "Time limit: 45 minutes.\n> \n" + TranscriptFile::SignalEndingLine(signal));
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(EachSignal, EndingSignalsDeathTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(EndingSignals, OnceDeferredASignalIsNotedForTheBackend) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    const TranscriptFile* none = nullptr;
    EndingSignals signals(none);
    signals.Defer();
    EXPECT_EQ(signals.Take(), 0);
    raise(SIGTERM);
    EXPECT_EQ(signals.Take(), SIGTERM);
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "the previous handler is back";
}

}  // namespace
}  // namespace ashwicket
