// Keeping a game in a file on Windows: paths in UTF-8 outside, wide inside; the lock is
// LockFileEx on the lock file, released by the system when the process ends however it ends.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "frontends/common/kept/kept_files.h"

namespace ashwicket::kept_files {

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  // Converts in two passes, first for the length in wide characters, then filling a string of that
  // length.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  // The same two passes back to UTF-8, for paths and the system's messages.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

// The system's words for the last error, on one line.
std::string LastError() {
  // Read first, since any later call may change the last error.
  const DWORD error = GetLastError();
  wchar_t* words = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::string text = length > 0 ? Utf8(std::wstring(words, length)) : std::string();
  if (words != nullptr) LocalFree(words);
  // System messages end in a period and a line end; stripping them lets the text sit mid-sentence,
  // as in "cannot open X: Access is denied", where CannotKeep adds its own period. If nothing is
  // left, the number is given, e.g. "error 5".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' ||
                           text.back() == ' ')) {
    text.pop_back();
  }
  return text.empty() ? "error " + std::to_string(error) : text;
}

std::string Failed(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + LastError();
}

}  // namespace

std::string KeptFolder(std::string& why) {
  // The wide variable keeps folder names outside the ANSI code page intact;
  // "C:\Users\p\AppData\Local" gives "C:\Users\p\AppData\Local\Ashwicket".
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || *local == L'\0') {
    why = "LOCALAPPDATA names no folder";
    return {};
  }
  return InFolder(Utf8(local), "Ashwicket");
}

std::string InFolder(const std::string& folder, std::string_view name) {
  // Either slash counts as a separator already there.
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    return folder + std::string(name);
  }
  return folder + "\\" + std::string(name);
}

bool MakeFolder(const std::string& folder, std::string& why) {
  // Every folder on the way, from the first one after the drive or the share.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '\\' && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    // Drive parts such as "C:" and parts of two characters or fewer are skipped: "C:\a\b" makes
    // "C:\a" then "C:\a\b". Access denied is let through because the attribute check after the
    // loop decides whether the folder is usable.
    if (part.back() == ':' || part.size() <= 2) continue;
    if (CreateDirectoryW(Wide(part).c_str(), nullptr) == 0 &&
        GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_ACCESS_DENIED) {
      why = Failed("cannot make", part);
      return false;
    }
  }
  const DWORD attributes = GetFileAttributesW(Wide(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    why = Failed("cannot use", folder);
    return false;
  }
  return true;
}

bool CanCreateIn(const std::string& folder, std::string& why) {
  const std::wstring probe = Wide(InFolder(folder, ".probe"));
  // FILE_FLAG_DELETE_ON_CLOSE makes the system remove the probe when the handle closes.
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why = Failed("cannot write in", folder);
    return false;
  }
  CloseHandle(file);
  return true;
}

FileLock::FileLock(const std::string& path) {
  // OPEN_ALWAYS creates the lock file on first use; sharing read and write lets any other process
  // open it to try the lock.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why_ = Failed("cannot open", path);
    return;
  }
  // Kept as an integer; the destructor closes it whenever it is not -1, lock taken or not.
  handle_ = reinterpret_cast<long long>(file);
  OVERLAPPED whole{};
  // Locks one byte at offset 0, the byte every FileLock locks; failing immediately turns a held
  // lock into ERROR_LOCK_VIOLATION rather than a wait.
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    state_ = State::Held;
  } else if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING) {
    state_ = State::HeldByAnother;
  } else {
    why_ = Failed("cannot lock", path);
  }
}

FileLock::~FileLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // and the lock with it
}

std::optional<std::string> ReadWhole(const std::string& path, std::string& why) {
  why.clear();
  // FILE_SHARE_DELETE lets the file be renamed over or moved aside while it is open here.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A missing file or folder means nothing kept: nullopt with why left empty.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      why = Failed("cannot open", path);
    }
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
      why = Failed("cannot read", path);
      CloseHandle(file);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, got);
    // A kept game is a few lines: anything much longer is not one, and need not be read whole.
    if (bytes.size() > 64 * 1024) break;
  }
  CloseHandle(file);
  return bytes;
}

std::string TemporaryBeside(const std::string& path) {
  return path + ".new";
}

// Writes beside the file, flushes, then moves it over the kept file; the temporary is deleted on
// any failure, leaving the kept file as it was.
bool WriteWhole(const std::string& path, std::string_view bytes, std::string& why) {
  const std::string temporary = TemporaryBeside(path);
  const HANDLE file = CreateFileW(Wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why = Failed("cannot create", temporary);
    return false;
  }
  DWORD written = 0;
  // A single WriteFile; a count short of the size is a failure, and FlushFileBuffers puts the
  // bytes on disk before the move.
  const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                               nullptr) != 0 &&
                     written == bytes.size() && FlushFileBuffers(file) != 0;
  if (!whole) why = Failed("cannot write", temporary);
  CloseHandle(file);
  if (!whole) {
    DeleteFileW(Wide(temporary).c_str());
    return false;
  }
  // MOVEFILE_REPLACE_EXISTING replaces the kept file in one step; MOVEFILE_WRITE_THROUGH returns
  // only once the move is flushed.
  if (!MoveFileExW(Wide(temporary).c_str(), Wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    why = Failed("cannot rename to", path);
    DeleteFileW(Wide(temporary).c_str());
    return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  // Any failure, not only a missing file, counts as not there.
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MoveTo(const std::string& from, const std::string& to, std::string& why) {
  // Without MOVEFILE_REPLACE_EXISTING a file already there is never replaced.
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  why = Failed("cannot move to", to);
  return false;
}

bool Remove(const std::string& path, std::string& why) {
  if (DeleteFileW(Wide(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return true;
  why = Failed("cannot remove", path);
  return false;
}

}  // namespace ashwicket::kept_files
