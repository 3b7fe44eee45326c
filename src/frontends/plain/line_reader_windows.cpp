// Reading standard input on Windows, which has no poll. A pipe or a file is read as it comes:
// a read waits for the writer. A console is waited on for the time the game allows, but only
// until the player starts a line: from the first key on, the console edits the line itself
// (echo, Backspace, the screen reader's own reading of it) while ReadConsoleW waits for Enter.
// Its text comes as UTF-16 and goes on as UTF-8, whatever the console's code page.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "frontends/plain/line_reader.h"

namespace ashwicket::plain {

namespace {

// Ctrl-Z and Enter at the start of a line: the console's end of input.
constexpr wchar_t kConsoleEndOfInput = 0x1A;

DWORD Milliseconds(double timeout_s) {
  const double ms = std::ceil(std::max(timeout_s, 0.0) * 1000.0);
  return ms >= static_cast<double>(INFINITE - 1) ? INFINITE - 1 : static_cast<DWORD>(ms);
}

// Events that do not begin a line (focus, the mouse, a new size, keys let go) are taken away,
// so that the wait does not come back for them again. True if a key press is waiting.
bool KeyWaiting(HANDLE console) {
  INPUT_RECORD record{};
  DWORD count = 0;
  while (PeekConsoleInputW(console, &record, 1, &count) && count == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return true;
    ReadConsoleInputW(console, &record, 1, &count);
  }
  return false;
}

std::string Utf8(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

void LineReader::ReadSome(double timeout_s) {
  const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  if (input == INVALID_HANDLE_VALUE) return Fail(EBADF);
  DWORD mode = 0;
  if (GetConsoleMode(input, &mode)) {
    if (WaitForSingleObject(input, Milliseconds(timeout_s)) != WAIT_OBJECT_0) return;
    if (!KeyWaiting(input)) return;
    wchar_t text[kMaxLineBytes];
    DWORD got = 0;
    if (!ReadConsoleW(input, text, kMaxLineBytes, &got, nullptr)) return Fail(EIO);
    if (got == 0 || text[0] == kConsoleEndOfInput) {
      ended_ = true;
      return;
    }
    return Feed(Utf8(text, static_cast<int>(got)));
  }
  char chunk[2 * kMaxLineBytes];  // a whole line of the longest kind and its end, in one read
  DWORD got = 0;
  if (!ReadFile(input, chunk, sizeof chunk, &got, nullptr)) {
    const DWORD error = GetLastError();
    // The writer of a pipe closing it is the end of input, as on Linux.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      ended_ = true;
      return;
    }
    return Fail(EIO);
  }
  if (got == 0) {
    ended_ = true;
    return;
  }
  Feed(std::string_view(chunk, got));
}

}  // namespace ashwicket::plain
