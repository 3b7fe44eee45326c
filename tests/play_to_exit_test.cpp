// How a game's end becomes the exit status and the transcript's last line, for every front-end.
#include "frontends/common/play_to_exit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/ways_out.h"
#include "game/page_waits.h"
#include "play/game_end.h"

namespace ashwicket {
namespace {

// mkstemp fills in the XXXXXX part and creates the file empty, so each case gets a unique path.
// Only the name is kept, and the caller removes the file.
std::string TempPath() {
  char name[] = "/tmp/ashwicket-play-to-exit-XXXXXX";
  const int fd = mkstemp(name);
  close(fd);
  return name;
}

// Reads the whole file, or nothing if it cannot be opened, into one string.
std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// One way for the game to end. end throws what the game would throw, status is the exit status
// expected, and lastLine is the line expected after the game's own text.
struct EndingCase {
  const char* name;
  std::function<void()> end;
  int status;
  std::string lastLine;  // empty: the transcript has only what the game wrote
};

TEST(PlayToExitStatus, EachWayOfEndingHasItsStatusAndLastLine) {
  const EndingCase cases[] = {
      {"the game's own end", [] { throw GameEnded{0}; }, 0, ""},
      {"time ran out", [] { throw GameEnded{3}; }, 3, ""},
      {"the window closed", [] { throw EndedFromOutside{.how = "the window was closed"}; }, 0,
       "The game ended: the window was closed.\n"},
      {"a system failure", [] { throw std::runtime_error("cannot drive a terminal"); }, 1,
       "The game ended: cannot drive a terminal.\n"},
      {"a fault of ours", [] { throw std::logic_error("two guards"); }, 1,
       "The game ended: internal error: two guards.\n"},
      {"something unknown", [] { throw 42; }, 1,
       "The game ended: internal error of an unknown kind.\n"},
  };
  // Every case first writes "> ", so the expected transcript is either "> " alone or "> " then a
  // newline then lastLine, for example "> \nThe game ended: the window was closed.\n".
  for (const EndingCase& ending : cases) {
    SCOPED_TRACE(ending.name);
    const std::string path = TempPath();
    std::optional<TranscriptFile> transcript;
    transcript.emplace(path, 30);
    // Stderr is captured per case so that the status-1 endings can be checked to start with
    // "ashwicket: " and all the others to write nothing.
    testing::internal::CaptureStderr();
    const int status = PlayToExitStatus(Program::Terminal, transcript, [&](TranscriptFile* file) {
      ASSERT_NE(file, nullptr);
      file->Write("> ");
      ending.end();
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, ending.status);
    // PlayToExitStatus must reset the optional, which closes the file before Contents reads it.
    EXPECT_FALSE(transcript.has_value()) << "closed";
    EXPECT_EQ(Contents(path), ending.lastLine.empty() ? "> " : "> \n" + ending.lastLine);
    if (ending.status == 1) {
      // rfind starting at position 0 finds the text only as a prefix.
      EXPECT_EQ(err.rfind("ashwicket: ", 0), 0u) << err;
    } else {
      EXPECT_EQ(err, "");
    }
    std::remove(path.c_str());
  }
}

TEST(PlayToExitStatus, ATranscriptNotWrittenWholeMakesTheStatusOne) {
  std::optional<TranscriptFile> transcript;
  // Opening /dev/full works, but every write to it fails for lack of space. The game ends normally
  // with GameEnded{0}, yet the status must still become 1.
  transcript.emplace("/dev/full", 30);
  testing::internal::CaptureStderr();
  // Program::Window selects the "ashwicket-window" prefix that the message below is checked for.
  const int status = PlayToExitStatus(Program::Window, transcript, [](TranscriptFile* file) {
    file->Write("Sunday, August 20th, 1988.\n");
    throw GameEnded{0};
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "ashwicket-window: the transcript '/dev/full' is not complete"),
            std::string::npos);
}

TEST(PlayToExitStatusDeathTest, ASignalEndsTheProcessByItAfterTheLastLine) {
  const std::string path = TempPath();
  // EXPECT_EXIT runs the block in a child process. The child must die by SIGTERM itself, after
  // writing the last line, rather than return a status.
  EXPECT_EXIT(
      {
        std::optional<TranscriptFile> transcript;
        transcript.emplace(path, 30);
        PlayToExitStatus(Program::Terminal, transcript,
                         [](TranscriptFile*) { throw EndedFromOutside{.signal = SIGTERM}; });
      },
      testing::KilledBySignal(SIGTERM), "");
  // The parent reads the transcript the child left behind, so the line must have reached the file
  // before the signal ended the child.
  EXPECT_EQ(Contents(path), "The game ended: stopped by signal 15 (Terminated).\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace ashwicket
