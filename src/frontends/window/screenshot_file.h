// Where Ctrl+F12 puts a screenshot and what it calls it, as pure functions: the caller reads
// the environment, the user-dirs file and the clock.
//
// The folder is the desktop's pictures folder (XDG_PICTURES_DIR, as xdg-user-dir gives it: the
// user-dirs.dirs file first, then the environment), else ~/Pictures if it exists, else the
// current folder, named in full so that the player can be told where the picture went. A
// pictures folder that is the home folder itself means "none".
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ashwicket::window {

// ashwicket-YYYYMMDD-HHMMSS.png in local time; a second screenshot in the same second gets
// -2 before the extension, a third -3, and so on (`attempt`, from 1).
std::string ScreenshotName(const std::tm& local, int attempt);

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME replaced; none when the
// file does not set it to an absolute path.
std::optional<std::string> PicturesDirFromUserDirs(std::string_view text, std::string_view home);

struct FolderFacts {
  std::optional<std::string> picturesDir;  // from user-dirs.dirs, else the environment
  std::optional<std::string> home;
  std::function<bool(const std::string&)> isDirectory;
  std::string currentFolder;  // the full path of the current folder
};
std::string ChooseScreenshotFolder(const FolderFacts& facts);

}  // namespace ashwicket::window
