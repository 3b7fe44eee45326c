// --transcript's file: what it holds, and a write that fails is told, never lost in silence.
#include "frontends/common/program/transcript_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace ashwicket {
namespace {

// Each test gets its own empty file from mkstemp, and TearDown removes whatever is at that path
// afterwards, including the pipes that some tests make in its place.
class TranscriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkstemp rewrites the six X's in place, so the name must be a writable array rather than a
    // pointer to a literal.
    char name[] = "/tmp/ashwicket-transcript-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the name is kept; TranscriptFile opens the path itself.
    close(fd);
    path_ = name;
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Reads the file back from disk, so it shows only what the transcript has already handed to the
  // file.
  std::string Contents() const {
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string path_;
};

TEST_F(TranscriptFileTest, HoldsTheTextAsUtf8AndSaysHowAnInterruptedGameEnded) {
  TranscriptFile transcript(path_, 45);
  transcript.Write("Caf\x82 au lait\n> ");  // code page 437's e acute
  transcript.Flush();
  // A limit of 45 puts the time-limit line first, while the test below shows that a limit of 30
  // adds nothing.
  EXPECT_EQ(Contents(), "Time limit: 45 minutes.\nCaf\u00e9 au lait\n> ")
      << "flushed at the wait";
  transcript.EndedBySignal(SIGTERM);
  EXPECT_EQ(transcript.Close(), "");
  // After EndedBySignal, Close ends the last line and adds the signal's number and name; an empty
  // string from Close means no error.
  EXPECT_EQ(Contents(),
            "Time limit: 45 minutes.\nCaf\u00e9 au lait\n> \n"
            "The game ended: stopped by signal 15 (Terminated).\n");
}

TEST_F(TranscriptFileTest, TheUsualLimitAddsNoLine) {
  TranscriptFile transcript(path_, 30);
  transcript.Write("Press any key to continue");
  EXPECT_EQ(transcript.Close(), "");
  EXPECT_EQ(Contents(), "Press any key to continue");
}

TEST(TranscriptFile, AFileThatCannotBeOpenedIsNamedInTheError) {
  try {
    TranscriptFile transcript("/nonexistent/folder/t.txt", 30);
    FAIL() << "opened a file in a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "cannot write the transcript '/nonexistent/folder/t.txt': No such file or "
                 "directory");
  }
}

TEST_F(TranscriptFileTest, APipeThatNothingReadsIsRefusedAtOnce) {
  // The temporary file is swapped for a pipe, so the constructor meets a pipe with no reader and
  // must throw rather than wait.
  std::remove(path_.c_str());
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  try {
    TranscriptFile transcript(path_, 30);
    FAIL() << "opened a pipe with no reader";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "cannot write the transcript '" + path_ +
                                "': it is a pipe that nothing reads (start its reader first)");
  }
}

TEST_F(TranscriptFileTest, AReaderThatLeavesIsAWriteErrorNotADeathBySigpipe) {
  std::remove(path_.c_str());
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  // The block runs in a child process, so restoring the default SIGPIPE cannot touch the test
  // runner. Exit code 0 shows that Close reported the broken pipe as text and the signal did not
  // kill the child.
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);  // as the full-screen game has it: kill -PIPE ends it
        const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        TranscriptFile transcript(path_, 30);
        close(reader);
        transcript.Write("It's a cold night.\n");
        transcript.Flush();
        std::exit(transcript.Close() == "Broken pipe" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(TranscriptFileTest, TextIsPassedOnAsWrittenForALastLineWrittenFromAHandler) {
  TranscriptFile transcript(path_, 30);
  transcript.Write("It's a cold night.\n> ");
  // The file is read without a Flush, so this checks that Write has already passed the text on.
  EXPECT_EQ(Contents(), "It's a cold night.\n> ") << "nothing held back in a buffer";
  // The line is built ahead of time; WriteLastLineNow then takes only a pointer and a length.
  const std::string line = TranscriptFile::SignalEndingLine(SIGHUP);
  transcript.WriteLastLineNow(line.data(), line.size());
  EXPECT_EQ(Contents(), "It's a cold night.\n> \nThe game ended: stopped by signal 1 (Hangup).\n");
}

TEST(TranscriptFile, AFullDiskIsReportedAtTheEnd) {
  std::optional<TranscriptFile> transcript;
  // /dev/full opens but fails every write with "No space left on device". The optional lets
  // CloseTranscript empty it.
  transcript.emplace("/dev/full", 30);
  transcript->Write("It's a cold night.\n");
  transcript->Flush();
  testing::internal::CaptureStderr();
  // Given a status of 0, CloseTranscript returns 1 and prints the program-prefixed message to
  // stderr.
  EXPECT_EQ(CloseTranscript(Program::Text, transcript, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ashwicket: the transcript '/dev/full' is not complete: No space left on device\n");
  EXPECT_FALSE(transcript.has_value());
}

}  // namespace
}  // namespace ashwicket
