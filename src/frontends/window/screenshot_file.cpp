/*
 * Names a screenshot file from a broken-down local time and chooses the folder it goes in, without
 * touching the system: the caller supplies the user-dirs text, the home folder, the current folder
 * and a directory test. PicturesDirFromUserDirs yields the value that goes into
 * FolderFacts::picturesDir, and ChooseScreenshotFolder weighs it against ~/Pictures and then the
 * current folder.
 */
#include "frontends/window/screenshot_file.h"

#include <cstdio>

namespace ashwicket::window {

std::string ScreenshotName(const std::tm& local, int attempt) {
  char name[64];
  // tm_year counts years from 1900 and tm_mon counts months from 0, hence the additions; the
  // fixed-width name takes 25 of the 64 characters.
  std::snprintf(name, sizeof name, "ashwicket-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string result = name;
  // Attempt 1 gets no suffix; attempt 3 in the same second ends in "-3.png".
  if (attempt > 1) {
    // In steps: GCC 12 at -O3 takes "-" + std::string&& for an overlapping copy (a false
    // -Wrestrict).
    result += '-';
    result += std::to_string(attempt);
  }
  return result + ".png";
}

std::optional<std::string> PicturesDirFromUserDirs(std::string_view text, std::string_view home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::optional<std::string> found;
  while (!text.empty()) {
    // A last line with no newline is still read: find gives npos, substr takes the rest and text
    // becomes empty.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Comment lines and other keys are skipped; the quote must follow "=" directly, with no blanks
    // around it.
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    const std::size_t close = line.find('"');
    // A value with no closing quote leaves the line ignored.
    if (close == std::string_view::npos) continue;
    std::string_view value = line.substr(0, close);
    std::string path;
    // Only a leading $HOME is replaced: "$HOME/Pictures" with home "/home/a" gives
    // "/home/a/Pictures".
    if (value.starts_with("$HOME")) {
      path = std::string(home);
      value.remove_prefix(5);
    }
    path += value;
    // The last line that sets it wins, as when the shell reads the file.
    found = path.starts_with('/') ? std::optional<std::string>(path) : std::nullopt;
  }
  return found;
}

std::string ChooseScreenshotFolder(const FolderFacts& facts) {
  // Trailing slashes do not count, but a lone "/" is kept, so "/home/a/" and "/home/a" are the
  // same folder.
  auto sameFolder = [](std::string a, std::string b) {
    while (a.size() > 1 && a.back() == '/') a.pop_back();
    while (b.size() > 1 && b.back() == '/') b.pop_back();
    return a == b;
  };
  // The pictures folder wins only when it is set, non-empty, not the home folder itself, and an
  // existing directory.
  if (facts.picturesDir && !facts.picturesDir->empty() &&
      !(facts.home && sameFolder(*facts.picturesDir, *facts.home)) &&
      facts.isDirectory(*facts.picturesDir)) {
    return *facts.picturesDir;
  }
  if (facts.home && !facts.home->empty()) {
    const std::string pictures = *facts.home + "/Pictures";
    if (facts.isDirectory(pictures)) return pictures;
  }
  // This is the last resort and is not checked.
  return facts.currentFolder;
}

}  // namespace ashwicket::window
