#include "frontends/plain/plain_backend.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "console/ways_out.h"
#include "frontends/common/cp437_text.h"
#include "frontends/common/ending_signal_list.h"
#include "frontends/plain/standard_streams.h"

namespace ashwicket::plain {

PlainBackend::PlainBackend(int inputFd, int outputFd, const EndingSignals* signals)
    : LineBackend(static_cast<LineSource&>(*this)),
      signals_(signals),
      input_(inputFd),
      inputIsTerminal_(IsTerminal(inputFd)),
      outputFd_(outputFd),
      outputIsTerminal_(IsTerminal(outputFd)) {
  CheckInput(inputFd);
}

void PlainBackend::Sleep(double duration_s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(duration_s));
  EndIfSignalled();
}

void PlainBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  EndIfSignalled();
  AnswerWaits(queues, timeout_s);
  EndIfSignalled();  // the wait returned early for it
}

void PlainBackend::EndIfSignalled() const {
  if (signals_ == nullptr) return;
  if (const int signal = signals_->Take()) throw EndedFromOutside{.signal = signal};
}

bool PlainBackend::Ended() {
  if (!input_.Ended()) return false;
  const int error = input_.Error();
  if (error == 0) return true;
  // A terminal that went away answers with an I/O error: it hung up.
  if (error == EIO && inputIsTerminal_) throw EndedFromOutside{.signal = kSignalHangup};
  throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(error));
}

std::optional<std::string> PlainBackend::NextLine(double timeout_s) {
  std::optional<std::string> line = input_.Next(timeout_s);
  // The terminal echoed the Enter that ended the line: the cursor is on a fresh line already.
  if (line && inputIsTerminal_) lineEndHeld_ = false;
  return line;
}

void PlainBackend::Write(std::string_view text) {
  if (text.empty()) return;
  std::string utf8 = Cp437ToUtf8(text);
  if (outputIsTerminal_) {
    if (lineEndHeld_) utf8.insert(utf8.begin(), '\n');
    lineEndHeld_ = utf8.back() == '\n';
    if (lineEndHeld_) utf8.pop_back();
  }
  WriteAll(outputFd_, outputIsTerminal_, utf8);
}

PlainBackend::~PlainBackend() {
  if (!lineEndHeld_) return;
  try {
    WriteAll(outputFd_, outputIsTerminal_, "\n");
  } catch (...) {
    // On the way out: a terminal that is gone by now has nobody left to tell.
  }
}

}  // namespace ashwicket::plain
