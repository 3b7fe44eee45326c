// The window's process on Windows. It is a GUI program, so Windows gives it no console: started
// from cmd or PowerShell, --help, --version and every message would go nowhere. Where standard
// output or error has nowhere to go, they are sent to the console it was started from, if any;
// redirected ones are left alone, and a double-clicked window has no console to attach to.
#include "frontends/window/process_setup.h"

#include <windows.h>

#include <cstdio>

namespace ashwicket::window {

namespace {

bool Missing(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

}  // namespace

void SetUpProcess() {
  const bool noOutput = Missing(STD_OUTPUT_HANDLE);
  const bool noError = Missing(STD_ERROR_HANDLE);
  if (!noOutput && !noError) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (noOutput && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IOLBF, 4096);
  if (noError && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace ashwicket::window
