// Screenshots on Windows: the user's Pictures known folder (wherever the player has moved it),
// else the current folder. Windows names files in
// UTF-16, the game in UTF-8.
#include "frontends/window/screenshot_system.h"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "frontends/window/screenshot_file.h"

namespace ashwicket::window {

namespace {

// Two calls: the first measures the UTF-16 length, the second fills the string. The length is
// passed explicitly, so no terminator is counted. Empty text returns early, since a size of 0
// would also mean failure.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Narrow(const wchar_t* text) {
  // With -1 the size includes the terminating null, so 0 means failure and 1 means an empty
  // string; both give "".
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.pop_back();  // the terminating null
  return narrow;
}

std::optional<std::string> PicturesFolder() {
  PWSTR path = nullptr;
  std::optional<std::string> folder;
  // The returned path must be freed with CoTaskMemFree, done below in every case.
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = Narrow(path);
  }
  CoTaskMemFree(path);  // owed even when the call failed
  return folder;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  // INVALID_FILE_ATTRIBUTES covers both a missing path and a failed query.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CurrentFolder() {
  // With no buffer, the call returns the length needed, including the null, or 0 on failure; the
  // vector gets one extra character.
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> path(size + 1, L'\0');
  if (size == 0 || GetCurrentDirectoryW(size + 1, path.data()) == 0) return ".";
  return Narrow(path.data());
}

}  // namespace

std::string ScreenshotFolder() {
  FolderFacts facts;
  // No home folder is given here, so the home-folder comparison does not apply, and without a
  // Pictures folder the current folder is used.
  facts.picturesDir = PicturesFolder();
  facts.isDirectory = IsDirectory;
  facts.currentFolder = CurrentFolder();
  return ChooseScreenshotFolder(facts);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  // A folder that already ends in a separator, such as "C:\", is not given a second one.
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
  return folder + "\\" + name;
}

std::FILE* CreateNewFile(const std::string& path) {
  // _O_EXCL: never over a file that is already there (errno EEXIST).
  const int file = _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
  if (file < 0) return nullptr;
  // On success the stream owns the descriptor and fclose closes both; on failure the descriptor is
  // closed here so it does not stay open.
  std::FILE* stream = _fdopen(file, "wb");
  if (!stream) _close(file);
  return stream;
}

void RemoveFile(const std::string& path) {
  _wremove(Wide(path).c_str());
}

}  // namespace ashwicket::window
