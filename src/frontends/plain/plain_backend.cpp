#include "frontends/plain/plain_backend.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "console/ways_out.h"
#include "frontends/common/cp437_text.h"
#include "frontends/common/ending_signal_numbers.h"
#include "frontends/plain/standard_streams.h"

namespace ashwicket::plain {

PlainBackend::PlainBackend(int inputFd, int outputFd)
    : input_(inputFd),
      inputIsTerminal_(IsTerminal(inputFd)),
      outputFd_(outputFd),
      outputIsTerminal_(IsTerminal(outputFd)) {
  CheckInput(inputFd);
}

void PlainBackend::Sleep(double duration_s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(duration_s));
}

void PlainBackend::PumpInput(KeyQueues& queues, double timeout_s) {
  answers_.PumpInput(queues, timeout_s);
}

bool PlainBackend::Ended() {
  if (!input_.Ended()) return false;
  const int error = input_.Error();
  if (error == 0) return true;
  // A terminal that went away answers with an I/O error: it hung up.
  if (error == EIO && inputIsTerminal_) throw Interrupted{kSignalHangup};
  throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(error));
}

void PlainBackend::Write(std::string_view text) {
  WriteAll(outputFd_, outputIsTerminal_, Cp437ToUtf8(text));
}

}  // namespace ashwicket::plain
