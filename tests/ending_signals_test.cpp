// The signals that end a game where there is no terminal to give back: the process ends by the
// signal, and the transcript's last line says so.
#include "frontends/common/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/common/ending_signal_list.h"
#include "frontends/common/ending_signal_list_posix.h"

namespace ashwicket {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void LeaveNoCore() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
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
        LeaveNoCore();  // Quit and a few others would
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

std::vector<int> EveryEndingSignal() {
  std::vector<int> signals;
  for (int signal = 1; signal <= LastSignal(); ++signal) {
    if (EndsTheGameFromOutside(signal)) signals.push_back(signal);
  }
  return signals;
}

INSTANTIATE_TEST_SUITE_P(EachSignal, EndingSignalsDeathTest,
                         ::testing::ValuesIn(EveryEndingSignal()));

// The list is Linux's numbering and naming, which Windows' transcripts and exit statuses
// borrow.
TEST(EndingSignalList, HoldsTheSystemsNumbersAndNames) {
  for (const EndingSignal& entry : kEndingSignals) {
    EXPECT_STREQ(strsignal(entry.number), std::string(entry.name).c_str()) << entry.number;
  }
}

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
