// The console's control events on Windows, through the handler itself as Windows calls it (a
// real Ctrl-C cannot be sent to a program under test): each stands for the signal that ends a
// game on Linux, is noted for the backend once it defers, and otherwise ends the process with
// the transcript's last line, also when the game does not get to a closed window in time.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frontends/common/program/ending_signals.h"
#include "frontends/common/program/ending_signals_windows.h"

namespace ashwicket {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The same in the death test's child, which runs the test afresh in a process of its own.
std::string TemporaryPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "ashwicket-" + name + ".txt";
}

TEST(ConsoleControl, EachEventStandsForTheSignalLinuxWouldSend) {
  const struct {
    DWORD event;
    int signal;
    bool endsSession;
  } cases[] = {
      {CTRL_C_EVENT, 2, false},     {CTRL_BREAK_EVENT, 3, false},    {CTRL_CLOSE_EVENT, 1, true},
      {CTRL_LOGOFF_EVENT, 1, true}, {CTRL_SHUTDOWN_EVENT, 15, true}, {3, 0, false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SignalOfControlEvent(test.event), test.signal) << "event " << test.event;
    EXPECT_EQ(ControlEventEndsSession(test.event), test.endsSession) << "event " << test.event;
  }
}

TEST(ConsoleControl, OnceDeferredAnEventIsNotedAndWakesTheBackend) {
  EndingSignals signals(nullptr);
  signals.Defer();
  EXPECT_EQ(WaitForSingleObject(EndingSignalsWakeEvent(), 0), DWORD{WAIT_TIMEOUT});
  EXPECT_EQ(OnConsoleControl(CTRL_BREAK_EVENT), TRUE) << "handled: Windows must not end us";
  EXPECT_EQ(signals.Take(), 3);
  EXPECT_EQ(WaitForSingleObject(EndingSignalsWakeEvent(), 0), DWORD{WAIT_OBJECT_0});
  EXPECT_EQ(OnConsoleControl(99), FALSE) << "not ours: the next handler's";
}

TEST(ConsoleControlDeathTest, BeforeDeferringCtrlCEndsTheProcessAfterTheLastLine) {
  const std::string path = TemporaryPath("ctrl-c");
  EXPECT_EXIT(
      {
        TranscriptFile transcript(path, 45);
        const EndingSignals signals(&transcript);
        transcript.Write("> ");
        OnConsoleControl(CTRL_C_EVENT);
      },
      testing::ExitedWithCode(128 + 2), "");
  EXPECT_EQ(Contents(path),
            "Time limit: 45 minutes.\n> \nThe game ended: stopped by signal 2 (Interrupt).\n");
  std::remove(path.c_str());
}

TEST(ConsoleControlDeathTest, AClosedWindowTheGameDoesNotGetToStillGetsItsLastLine) {
  const std::string path = TemporaryPath("closed");
  EXPECT_EXIT(
      {
        TranscriptFile transcript(path, 30);
        EndingSignals signals(&transcript);
        signals.Defer();
        transcript.Write("Press any key to continue");
        OnConsoleControl(CTRL_CLOSE_EVENT);  // holds on, then ends it: nobody takes it here
      },
      testing::ExitedWithCode(128 + 1), "");
  EXPECT_EQ(Contents(path),
            "Press any key to continue\nThe game ended: stopped by signal 1 (Hangup).\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ashwicket
