// Keeping a game in a file on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "frontends/common/kept/kept_files.h"

namespace ashwicket::kept_files {

namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string Failed(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// write may take only part of the bytes, so the loop drops what was written and writes the rest;
// an interrupted call is retried, and a zero or failing write ends with false.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The folder to sync after a rename: "a/kept-game" gives "a", "kept-game" gives ".", and
// "/kept-game" gives "/", since cutting at that slash would leave an empty name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Returns an empty string and sets why when neither variable is usable; the caller reads the empty
// folder as nowhere to keep. HOME=/home/p gives /home/p/.local/state/ashwicket.
std::string KeptFolder(std::string& why) {
  // The XDG base directories count only when absolute.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return InFolder(state, "ashwicket");
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/ashwicket";
  why = "neither XDG_STATE_HOME nor HOME names a folder";
  return {};
}

std::string InFolder(const std::string& folder, std::string_view name) {
  if (!folder.empty() && folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

bool MakeFolder(const std::string& folder, std::string& why) {
  // Starting at 1 keeps a leading slash from giving an empty part: "/a/b" makes "/a", then "/a/b"
  // when at equals the size; a part already there (EEXIST) is passed over.
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      why = Failed("cannot make", part);
      return false;
    }
  }
  // EEXIST is also given for a file of that name, so the whole path is checked to be a folder at
  // the end.
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    why = Failed("cannot use", folder);
    return false;
  }
  return true;
}

// A folder that exists may still refuse new files, so a throwaway file is made and removed;
// O_TRUNC reuses a probe left from an earlier run.
bool CanCreateIn(const std::string& folder, std::string& why) {
  const std::string probe = InFolder(folder, ".probe");
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = Failed("cannot write in", folder);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

FileLock::FileLock(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    why_ = Failed("cannot open", path);
    return;
  }
  handle_ = fd;
  // Non-blocking, so EWOULDBLOCK means another open file holds the lock; the lock belongs to this
  // descriptor and lasts until it is closed.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldByAnother;
  } else {
    why_ = Failed("cannot lock", path);
  }
}

FileLock::~FileLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));  // and the lock with it
}

// A missing file gives nullopt with why empty, which the caller reads as nothing kept; any other
// failure gives nullopt with why set.
std::optional<std::string> ReadWhole(const std::string& path, std::string& why) {
  why.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) why = Failed("cannot open", path);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = Failed("cannot read", path);
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    // A kept game is a few lines: anything much longer is not one, and need not be read whole.
    if (bytes.size() > 64 * 1024) break;
  }
  close(fd);
  return bytes;
}

std::string TemporaryBeside(const std::string& path) {
  return path + ".new";
}

// Writes beside the file, syncs it, then renames it over the kept file, so a reader sees either
// the old whole file or the new one; on any failure the temporary is removed and the kept file is
// left as it was. "/s/kept-game" is written as "/s/kept-game.new".
bool WriteWhole(const std::string& path, std::string_view bytes, std::string& why) {
  const std::string temporary = TemporaryBeside(path);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = Failed("cannot create", temporary);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  if (!written) why = Failed("cannot write", temporary);
  // A failed close fails the write too; why is set here only if nothing failed before, so the
  // first error is the one reported.
  if (close(fd) != 0 && written) {
    why = Failed("cannot write", temporary);
    unlink(temporary.c_str());
    return false;
  }
  if (!written) {
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    why = Failed("cannot rename to", path);
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself lasts once the folder is synced.
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat, so a dangling symbolic link also counts as taken and its name is not reused.
  return lstat(path.c_str(), &info) == 0;
}

bool MoveTo(const std::string& from, const std::string& to, std::string& why) {
  // link then unlink never replaces `to`; a file system without hard links gets rename, which
  // the caller has made safe by choosing a name that is not taken.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  // EEXIST means the name is taken, and rename would replace it, so this fails without trying
  // rename.
  if (errno == EEXIST) {
    why = Failed("cannot move to", to);
    return false;
  }
  if (rename(from.c_str(), to.c_str()) != 0) {
    why = Failed("cannot move to", to);
    return false;
  }
  return true;
}

bool Remove(const std::string& path, std::string& why) {
  // A file already gone counts as removed.
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  why = Failed("cannot remove", path);
  return false;
}

}  // namespace ashwicket::kept_files
