#include "frontends/win_console/console_session.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "frontends/common/pc_screen/vga_palette.h"
#include "frontends/common/system/signal_death_windows.h"

namespace ashwicket::win_console {

namespace {

// The text-mode width and height.
constexpr SHORT kScreenColumns = 80;
constexpr SHORT kScreenRows = 25;

// What the console had before the game, for the destructor and for a control handler that
// ends the process from its own thread.
struct Before {
  HANDLE input = nullptr;
  HANDLE screen = nullptr;  // the console's own active screen buffer
  DWORD inputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  bool haveCursor = false;
  bool haveColours = false;
  COLORREF colours[16] = {};
  bool titleChanged = false;
  wchar_t title[1024] = {};
};
Before g_before;
std::atomic<bool> g_held{false};

// Everything back as it was. Once only, whichever thread gets here first.
void GiveBack() {
  if (!g_held.exchange(false)) return;
  SetConsoleActiveScreenBuffer(g_before.screen);
  // Some consoles (Wine's) keep one cursor for all their buffers.
  if (g_before.haveCursor) SetConsoleCursorInfo(g_before.screen, &g_before.cursor);
  // With the extended flags, so that quick edit and insert mode come back as they were too.
  SetConsoleMode(g_before.input, g_before.inputMode | ENABLE_EXTENDED_FLAGS);
  if (g_before.haveColours) {
    // The colour table may be the console's rather than the buffer's: put it back there too.
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (GetConsoleScreenBufferInfoEx(g_before.screen, &info) &&
        !std::equal(std::begin(info.ColorTable), std::end(info.ColorTable),
                    std::begin(g_before.colours))) {
      std::copy(std::begin(g_before.colours), std::end(g_before.colours), info.ColorTable);
      // Windows reads the window back one cell smaller than it gives it.
      ++info.srWindow.Right;
      ++info.srWindow.Bottom;
      SetConsoleScreenBufferInfoEx(g_before.screen, &info);
    }
  }
  if (g_before.titleChanged) SetConsoleTitleW(g_before.title);
}

std::runtime_error CannotUse(const char* what) {
  return std::runtime_error(std::string("cannot use the console: ") + what + " failed (error " +
                            std::to_string(GetLastError()) + ")");
}

// Alone: no shell waits for the console back, so it was made for us (double-clicked).
bool AloneInConsole() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

std::wstring Wide(const std::string& text) {
  std::wstring wide;
  for (const char ch : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(ch));
  return wide;
}

}  // namespace

ConsoleSession::ConsoleSession(const std::string& gameTitle, bool nameInSharedConsole) {
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE own = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFOEX before{};
  before.cbSize = sizeof before;
  if (!GetConsoleMode(input_, &g_before.inputMode)) throw CannotUse("GetConsoleMode");
  if (!GetConsoleScreenBufferInfoEx(own, &before)) throw CannotUse("GetConsoleScreenBufferInfoEx");
  screen_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE) throw CannotUse("CreateConsoleScreenBuffer");
  g_before.input = input_;
  g_before.screen = own;
  g_before.haveCursor = GetConsoleCursorInfo(own, &g_before.cursor) != 0;
  g_before.haveColours = true;
  std::copy(std::begin(before.ColorTable), std::end(before.ColorTable), g_before.colours);
  const bool alone = AloneInConsole();
  g_before.titleChanged = alone || nameInSharedConsole;
  if (g_before.titleChanged) {
    g_before.title[0] = L'\0';
    GetConsoleTitleW(g_before.title, static_cast<DWORD>(std::size(g_before.title)));
  }
  g_held = true;
  SetRestoreBeforeDeath(GiveBack);

  // The PC's colours, exactly, where the console lets a program choose them.
  CONSOLE_SCREEN_BUFFER_INFOEX ours{};
  ours.cbSize = sizeof ours;
  if (GetConsoleScreenBufferInfoEx(screen_, &ours)) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
      ours.ColorTable[i] = RGB(kPalette[i].r, kPalette[i].g, kPalette[i].b);
    }
    ++ours.srWindow.Right;
    ++ours.srWindow.Bottom;
    SetConsoleScreenBufferInfoEx(screen_, &ours);
  }
  if (!SetConsoleActiveScreenBuffer(screen_)) {
    const std::runtime_error failure = CannotUse("SetConsoleActiveScreenBuffer");
    GiveBack();
    CloseHandle(screen_);
    throw failure;
  }
  COORD room{static_cast<SHORT>(before.srWindow.Right - before.srWindow.Left + 1),
             static_cast<SHORT>(before.srWindow.Bottom - before.srWindow.Top + 1)};
  if (alone) {
    // As much of 80x25 as the screen (or, under Wine, the terminal) has room for.
    const COORD largest = GetLargestConsoleWindowSize(screen_);
    room = {largest.X > 0 ? std::min(kScreenColumns, largest.X) : kScreenColumns,
            largest.Y > 0 ? std::min(kScreenRows, largest.Y) : kScreenRows};
  }
  FitBufferTo(room);
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(screen_, &cursor);
  cursor.bVisible = FALSE;
  SetConsoleCursorInfo(screen_, &cursor);
  // Keys one at a time, Ctrl-C still the control handler's, new sizes reported; and no quick
  // edit, whose selection would hold the game's output up while the clock runs on.
  SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS);
  if (g_before.titleChanged) SetConsoleTitleW(Wide(gameTitle).c_str());
}

ConsoleSession::~ConsoleSession() {
  SetRestoreBeforeDeath(nullptr);
  GiveBack();
  CloseHandle(screen_);
}

void ConsoleSession::FitBufferTo(COORD size) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(screen_, &info);
  // The window must lie inside the buffer at every step: shrink it first, then size the
  // buffer, then open the window over all of it.
  const SMALL_RECT smaller{
      0, 0,
      static_cast<SHORT>(std::min<SHORT>(size.X, info.srWindow.Right - info.srWindow.Left + 1) - 1),
      static_cast<SHORT>(std::min<SHORT>(size.Y, info.srWindow.Bottom - info.srWindow.Top + 1) -
                         1)};
  SetConsoleWindowInfo(screen_, TRUE, &smaller);
  SetConsoleScreenBufferSize(screen_, size);
  const SMALL_RECT whole{0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
  SetConsoleWindowInfo(screen_, TRUE, &whole);
  GetConsoleScreenBufferInfo(screen_, &info);
  rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  columns_ = info.srWindow.Right - info.srWindow.Left + 1;
  top_ = info.srWindow.Top;
  left_ = info.srWindow.Left;
}

bool ConsoleSession::SyncSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen_, &info)) return false;
  const COORD window{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                     static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
  const bool same = window.X == columns_ && window.Y == rows_ && info.dwSize.X == window.X &&
                    info.dwSize.Y == window.Y;
  if (same) return false;
  FitBufferTo(window);
  return true;
}

void ConsoleSession::Write(const std::vector<ConsoleCell>& cells, int firstRow, int lastRow,
                           int firstColumn, int lastColumn) {
  if (cells.size() != static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) return;
  std::vector<CHAR_INFO> shown(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    shown[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].character);
    shown[i].Attributes = cells[i].attributes;
  }
  SMALL_RECT region{static_cast<SHORT>(left_ + firstColumn), static_cast<SHORT>(top_ + firstRow),
                    static_cast<SHORT>(left_ + lastColumn), static_cast<SHORT>(top_ + lastRow)};
  WriteConsoleOutputW(
      screen_, shown.data(), COORD{static_cast<SHORT>(columns_), static_cast<SHORT>(rows_)},
      COORD{static_cast<SHORT>(firstColumn), static_cast<SHORT>(firstRow)}, &region);
}

}  // namespace ashwicket::win_console
