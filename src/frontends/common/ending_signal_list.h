// The signals that end a game from outside: one list for every edition. Each of them is caught;
// the game ends through the one way out every front-end has (EndedFromOutside,
// console/ways_out.h, turned into the end of the process by PlayToExitStatus), the transcript's
// last line names the signal, and the process then ends by it (on Windows with the status a
// POSIX shell reports for that death, 128 + its number).
//
// They are numbered as Linux numbers them, on every platform, so that the transcript's last
// line and the exit status read the same everywhere. A test holds the list against what the
// system does: every signal whose default action ends the process is either here or is one of
// the crashes the terminal front-end deals with itself.
#pragma once

#include <optional>
#include <string_view>

namespace ashwicket {

// Windows has no signals. What comes instead is the console's control events, each standing
// for the signal that does the same on Linux; a signal with no event never comes there.
enum class ControlEvent { None, CtrlC, CtrlBreak, Close, LogOff, ShutDown };

struct EndingSignal {
  int number;
  std::string_view name;  // as Linux names it, for the transcript's last line
  ControlEvent onWindows[2] = {ControlEvent::None, ControlEvent::None};
};

inline constexpr int kSignalHangup = 1;
inline constexpr int kSignalInterrupt = 2;
inline constexpr int kSignalQuit = 3;
inline constexpr int kSignalTerminate = 15;

inline constexpr EndingSignal kEndingSignals[] = {
    // The terminal, or the console window, went away; on Windows also the user logging off.
    {kSignalHangup, "Hangup", {ControlEvent::Close, ControlEvent::LogOff}},
    {kSignalInterrupt, "Interrupt", {ControlEvent::CtrlC}},
    // Ctrl-\ on a terminal; Ctrl-Break on a console.
    {kSignalQuit, "Quit", {ControlEvent::CtrlBreak}},
    {10, "User defined signal 1"},
    {12, "User defined signal 2"},
    // Only when sent with kill: plain play and the transcript write with SIGPIPE held back or
    // ignored, and take a reader that left from the failed write.
    {13, "Broken pipe"},
    {14, "Alarm clock"},
    // Asked to end: kill, or the system shutting down.
    {kSignalTerminate, "Terminated", {ControlEvent::ShutDown}},
    {16, "Stack fault"},
    {24, "CPU time limit exceeded"},
    {25, "File size limit exceeded"},
    {26, "Virtual timer expired"},
    {27, "Profiling timer expired"},
    {29, "I/O possible"},
    {30, "Power failure"},
    // Linux's real-time signals end a game too, all but those the C library keeps for itself;
    // their numbers are known only at run time: EndsTheGameFromOutside, in the POSIX code.
};

// The entry for `signal`, if it is one of the list's.
constexpr std::optional<EndingSignal> FindEndingSignal(int signal) {
  for (const EndingSignal& entry : kEndingSignals) {
    if (entry.number == signal) return entry;
  }
  return std::nullopt;
}

// The signal a console control event stands for, or 0.
constexpr int SignalOfControlEvent(ControlEvent event) {
  for (const EndingSignal& entry : kEndingSignals) {
    for (const ControlEvent stands : entry.onWindows) {
      if (stands == event && event != ControlEvent::None) return entry.number;
    }
  }
  return 0;
}

}  // namespace ashwicket
