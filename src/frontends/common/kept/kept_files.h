// What keeping a game in a file needs of the system, one file per platform: where the player's
// state folder is, a lock that a crash releases, and whole-file reads and safe writes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ashwicket::kept_files {

// The folder games are kept in: $XDG_STATE_HOME/ashwicket, else ~/.local/state/ashwicket (on
// Windows %LOCALAPPDATA%\Ashwicket). Empty, with `why` in words, if the system names none.
std::string KeptFolder(std::string& why);
// Joins a folder and a file's name with the system's separator.
std::string InFolder(const std::string& folder, std::string_view name);

// Makes the folder, and those above it, if they are not there. False, with `why`, if it cannot.
bool MakeFolder(const std::string& folder, std::string& why);
// Whether a new file can be made in the folder (a read-only home cannot); `why` if not.
bool CanCreateIn(const std::string& folder, std::string& why);

// An exclusive lock on a file (made if it is not there), held while the object lives or the
// process runs: flock on POSIX, LockFileEx on Windows, both released by a crash.
class FileLock {
 public:
  enum class State { Held, HeldByAnother, Failed };
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State Taken() const { return state_; }
  const std::string& Why() const { return why_; }  // when Failed

 private:
  State state_ = State::Failed;
  std::string why_;
  long long handle_ = -1;
};

// The whole file. Nothing, with `why` empty, if there is no such file; nothing with `why` if it
// cannot be read.
std::optional<std::string> ReadWhole(const std::string& path, std::string& why);
// Replaces the file with these bytes so that it is always either the old file or the new one,
// whole: a new file beside it, written in full and synced, renamed over it.
bool WriteWhole(const std::string& path, std::string_view bytes, std::string& why);
// The file's name in its folder, for a temporary file beside it.
std::string TemporaryBeside(const std::string& path);
bool Exists(const std::string& path);
// Renames a file to a name that is not taken (never over another file).
bool MoveTo(const std::string& from, const std::string& to, std::string& why);
// Removes the file; one that is not there is not an error.
bool Remove(const std::string& path, std::string& why);

}  // namespace ashwicket::kept_files
