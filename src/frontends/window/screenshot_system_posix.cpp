// Screenshots on Linux and other POSIX desktops: the pictures folder the desktop names
// (user-dirs.dirs, then XDG_PICTURES_DIR), else ~/Pictures, else the current folder.
#include "frontends/window/screenshot_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "frontends/window/screenshot_file.h"

namespace ashwicket::window {

namespace {

// Unset and empty variables both count as absent, so the value_or fallbacks below apply to either.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentFolder() {
  // getcwd with a null buffer and size 0 allocates one of the needed size, freed here; on failure
  // the folder is ".".
  std::unique_ptr<char, decltype(&std::free)> path(getcwd(nullptr, 0), &std::free);
  return path ? std::string(path.get()) : std::string(".");
}

}  // namespace

std::string ScreenshotFolder() {
  FolderFacts facts;
  facts.home = Environment("HOME");
  // XDG_CONFIG_HOME, else $HOME/.config; with no HOME this becomes "/.config".
  const std::string config =
      Environment("XDG_CONFIG_HOME").value_or(facts.home.value_or("") + "/.config");
  std::ifstream userDirs(config + "/user-dirs.dirs");
  if (userDirs) {
    std::ostringstream text;
    text << userDirs.rdbuf();
    // The whole file is read; HOME stands in for $HOME in its values.
    facts.picturesDir = PicturesDirFromUserDirs(text.str(), facts.home.value_or(""));
  }
  // The environment is consulted only when the file gave no absolute path.
  if (!facts.picturesDir) facts.picturesDir = Environment("XDG_PICTURES_DIR");
  facts.isDirectory = IsDirectory;
  facts.currentFolder = CurrentFolder();
  return ChooseScreenshotFolder(facts);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

std::FILE* CreateNewFile(const std::string& path) {
  // "x": never over a file that is already there.
  return std::fopen(path.c_str(), "wbx");
}

void RemoveFile(const std::string& path) {
  std::remove(path.c_str());
}

}  // namespace ashwicket::window
