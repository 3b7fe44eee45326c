// What Ctrl+F12 asks of the system, one file per system: the folder the pictures go to, the
// file's full name there, and a new file that never replaces another. Paths are UTF-8
// everywhere.
#pragma once

#include <cstdio>
#include <string>

namespace ashwicket::window {

// The player's pictures folder, else the current folder, in full so that the title can name it.
std::string ScreenshotFolder();

// `name` in `folder`, with the system's own separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// Opens a new file for writing in binary. Null when it cannot, with errno EEXIST when a file of
// that name is there already.
std::FILE* CreateNewFile(const std::string& path);

// Removes a file we could not finish; quietly, since the error that led here is the one to tell.
void RemoveFile(const std::string& path);

}  // namespace ashwicket::window
