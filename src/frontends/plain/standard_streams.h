// Standard input and output as plain play uses them: what differs between platforms, one file
// per platform (standard_streams_posix.cpp, standard_streams_windows.cpp).
#pragma once

#include <optional>
#include <string_view>

namespace ashwicket::plain {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;

// For the length of a game. POSIX: a closed output shows as a failed write, not as SIGPIPE
// ending the process. Windows: a console's output code page is UTF-8, as the text is, and the
// one from before comes back after.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  std::optional<unsigned> restoreCodePage_;
};

bool IsTerminal(int fd);

// Whether a signal wakes plain play's waits, so that the game can end through its own way out
// and give back what it holds: on POSIX, where the wait for input returns for a signal. Not on
// Windows, where a pipe's read waits for its writer whatever comes: there a control event ends
// the game at once from its handler, the transcript's last line written first.
bool SignalsWakeTheWaits();

// Input the game could never read a line from is said before the game starts: throws
// std::runtime_error if it is closed or a directory.
void CheckInput(int fd);

// Writes all of `bytes`. A reader that has left throws EndedFromOutside, a terminal that went
// away EndedFromOutside by a hang-up, any other failure std::runtime_error.
void WriteAll(int fd, bool isTerminal, std::string_view bytes);

}  // namespace ashwicket::plain
