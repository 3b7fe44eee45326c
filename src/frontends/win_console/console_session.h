// The Windows console taken over for the game for as long as this object lives, and given back
// exactly as it was: the game draws on a screen buffer of its own (the console's own buffer,
// its text, size, window and cursor stay untouched behind it), in the PC's sixteen colours,
// with the console's input mode, colour table and title put back at the end, also when a
// control event ends the process from its own thread.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "frontends/win_console/console_cells.h"

namespace ashwicket::win_console {

class ConsoleSession {
 public:
  // Alone in a console of its own (double-clicked), the console becomes 80x25, as much of it
  // as the screen has room for, and shows the game's title, like the PC the game comes from.
  // In a console shared with the shell that started it, the console keeps its size, and its
  // title unless nameInSharedConsole. Throws std::runtime_error if the console cannot be used.
  ConsoleSession(const std::string& gameTitle, bool nameInSharedConsole);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  HANDLE Input() const { return input_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Takes on the size of the console's window, if the player changed it. True if it changed.
  bool SyncSize();
  // Writes these cells (Rows() x Columns()) between the rows given, from first to last.
  void Write(const std::vector<ConsoleCell>& cells, int firstRow, int lastRow, int firstColumn,
             int lastColumn);

 private:
  void FitBufferTo(COORD size);

  HANDLE input_ = nullptr;
  HANDLE screen_ = nullptr;  // the game's own screen buffer
  int rows_ = 0;
  int columns_ = 0;
  int top_ = 0;  // the buffer's cell at the window's top left
  int left_ = 0;
};

}  // namespace ashwicket::win_console
