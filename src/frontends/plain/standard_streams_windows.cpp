// Standard input and output on Windows, through their handles: bytes written as they are (the
// game's lines end in "\n", as on Linux), to a console as to a pipe, with the console's output
// code page made UTF-8 for the game.
#include <io.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "console/ways_out.h"
#include "frontends/common/ending_signal_list.h"
#include "frontends/common/signal_death_windows.h"
#include "frontends/plain/standard_streams.h"

namespace ashwicket::plain {

namespace {

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

std::string SystemMessage(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

// For a control handler that ends the game from its own thread.
UINT g_codePageBefore = 0;

void RestoreCodePage() {
  SetConsoleOutputCP(g_codePageBefore);
}

}  // namespace

StandardStreams::StandardStreams() {
  DWORD mode = 0;
  if (!GetConsoleMode(HandleOf(kStandardOutput), &mode)) return;
  const UINT previous = GetConsoleOutputCP();
  if (previous == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  restoreCodePage_ = previous;
  g_codePageBefore = previous;
  SetRestoreBeforeDeath(RestoreCodePage);
}

StandardStreams::~StandardStreams() {
  if (!restoreCodePage_) return;
  SetRestoreBeforeDeath(nullptr);
  SetConsoleOutputCP(*restoreCodePage_);
}

bool IsTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(fd), &mode) != 0;
}

bool SignalsWakeTheWaits() {
  return false;
}

void CheckInput(int fd) {
  const HANDLE input = HandleOf(fd);
  if (input == INVALID_HANDLE_VALUE || input == nullptr) {
    throw std::runtime_error("cannot read standard input: it is closed");
  }
}

void WriteAll(int fd, bool isTerminal, std::string_view bytes) {
  const HANDLE output = HandleOf(fd);
  while (!bytes.empty()) {
    const DWORD piece = bytes.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(bytes.size());
    DWORD wrote = 0;
    if (!WriteFile(output, bytes.data(), piece, &wrote, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) {
        throw EndedFromOutside{.how = "standard output was closed"};
      }
      if (isTerminal) throw EndedFromOutside{.signal = kSignalHangup};  // the console is gone
      throw std::runtime_error("cannot write to standard output: " + SystemMessage(error));
    }
    bytes.remove_prefix(wrote);
  }
}

}  // namespace ashwicket::plain
