// A console's state before and after a program run in it: windows_console.sh runs ashwicket.exe
// under this (the game then shares the console, as when started from cmd) and reads the report.
//   windows_console_state.exe REPORT PROGRAM [ARGUMENT]...
// Writes "console as before" or one line per difference to REPORT, and ends with the program's
// exit status.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

// Every field that Capture reads and Compare checks. Each field starts at zero, so a query that
// fails leaves zeros rather than leftover memory.
struct ConsoleState {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_SCREEN_BUFFER_INFOEX screen{};
  CONSOLE_CURSOR_INFO cursor{};
  wchar_t title[512] = {};
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
};

// Takes one snapshot. main calls it once before the child starts and once after the child has
// exited, and each call opens whichever screen buffer is active at that moment.
ConsoleState Capture() {
  ConsoleState state;
  // The active screen buffer, whichever it is now.
  const HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  // The input mode comes from the inherited standard input handle, while every output query goes
  // to the CONOUT$ handle opened above.
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &state.inputMode);
  GetConsoleMode(output, &state.outputMode);
  // GetConsoleScreenBufferInfoEx needs cbSize set to the structure's size before the call.
  state.screen.cbSize = sizeof state.screen;
  GetConsoleScreenBufferInfoEx(output, &state.screen);
  GetConsoleCursorInfo(output, &state.cursor);
  // 512 is the capacity of title in characters.
  GetConsoleTitleW(state.title, 512);
  state.inputCodePage = GetConsoleCP();
  state.outputCodePage = GetConsoleOutputCP();
  CloseHandle(output);
  return state;
}

void Compare(std::FILE* report, const ConsoleState& a, const ConsoleState& b) {
  int differences = 0;
  const auto differ = [&](bool same, const char* what) {
    if (same) return;
    std::fprintf(report, "differs: %s\n", what);
    ++differences;
  };
  differ(a.inputMode == b.inputMode, "input mode");
  differ(a.outputMode == b.outputMode, "output mode");
  differ(a.screen.dwSize.X == b.screen.dwSize.X && a.screen.dwSize.Y == b.screen.dwSize.Y,
         "buffer size");
  differ(a.screen.srWindow.Left == b.screen.srWindow.Left &&
             a.screen.srWindow.Top == b.screen.srWindow.Top &&
             a.screen.srWindow.Right == b.screen.srWindow.Right &&
             a.screen.srWindow.Bottom == b.screen.srWindow.Bottom,
         "window");
  differ(a.screen.dwCursorPosition.X == b.screen.dwCursorPosition.X &&
             a.screen.dwCursorPosition.Y == b.screen.dwCursorPosition.Y,
         "cursor position");
  differ(a.screen.wAttributes == b.screen.wAttributes, "colours of the text");
  // std::equal walks the whole palette in order, so any number of changed entries gives a single
  // "colour table" line.
  differ(std::equal(std::begin(a.screen.ColorTable), std::end(a.screen.ColorTable),
                    std::begin(b.screen.ColorTable)),
         "colour table");
  // Only visibility and size are compared here; the cursor's position comes from the screen info
  // above.
  differ(a.cursor.bVisible == b.cursor.bVisible && a.cursor.dwSize == b.cursor.dwSize, "cursor");
  differ(std::wcscmp(a.title, b.title) == 0, "title");
  differ(a.inputCodePage == b.inputCodePage, "input code page");
  differ(a.outputCodePage == b.outputCodePage, "output code page");
  if (differences == 0) std::fprintf(report, "console as before\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Exits 2 on too few arguments, 3 if the process cannot start and 4 if the report cannot be
  // opened; otherwise it exits with the child's own status.
  if (argc < 3) return 2;
  std::string command;
  // Each argument goes in double quotes, joined by spaces: "game.exe" and "a b" become "game.exe"
  // "a b".
  for (int i = 2; i < argc; ++i) command += std::string(i > 2 ? " " : "") + '"' + argv[i] + '"';
  const ConsoleState before = Capture();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Handles are inherited and no creation flags are set, so the child runs in this same console.
  // command.data() is passed because CreateProcessA may write to its command buffer.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 3;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  // This snapshot is taken only after the child has exited, so it shows the console as the child
  // left it.
  const ConsoleState after = Capture();
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) return 4;
  Compare(report, before, after);
  std::fclose(report);
  return static_cast<int>(status);
}
