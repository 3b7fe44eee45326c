/*
 * Keeps the game in one file in the player's state folder, behind a lock file that stays held
 * while the object lives. Open makes the folder, takes the lock, checks that files can be made
 * there and reads what is kept. keeping_ turns true only at the end of that path, so Keep and Drop
 * touch no file for a game whose lock another holds or that cannot be kept. Each problem becomes a
 * notice rather than an exception.
 */
#include "frontends/common/kept/kept_game_file.h"

namespace ashwicket {

namespace {

// How many names beside the kept one are tried for a file set aside.
constexpr int kAsideNames = 100;

// 1 gives "kept-game.bad" and 2 gives "kept-game.bad-2".
std::string AsideName(int n) {
  std::string name = std::string(kKeptGameName) + ".bad";
  return n == 1 ? name : name + "-" + std::to_string(n);
}

}  // namespace

KeptGameFile::KeptGameFile() {
  std::string why;
  const std::string folder = kept_files::KeptFolder(why);
  Open(folder, why);
}

KeptGameFile::KeptGameFile(const std::string& folder, const std::string& whyNone) {
  Open(folder, whyNone);
}

void KeptGameFile::Open(const std::string& folder, const std::string& whyNone) {
  if (folder.empty()) return CannotKeep(whyNone);
  std::string why;
  if (!kept_files::MakeFolder(folder, why)) return CannotKeep(why);
  path_ = kept_files::InFolder(folder, kKeptGameName);
  // The lock file lives in the folder, so the folder must be made first.
  lock_ = std::make_unique<kept_files::FileLock>(kept_files::InFolder(folder, kKeptLockName));
  switch (lock_->Taken()) {
    case kept_files::FileLock::State::Failed:
      return CannotKeep(lock_->Why());
    case kept_files::FileLock::State::HeldByAnother:
      notices_.push_back("Another game of Ashwicket is running: this one is not kept.");
      return;
    case kept_files::FileLock::State::Held:
      break;
  }
  if (!kept_files::CanCreateIn(folder, why)) return CannotKeep(why);
  keeping_ = ReadKept();
}

bool KeptGameFile::ReadKept() {
  std::string why;
  const std::optional<std::string> bytes = kept_files::ReadWhole(path_, why);
  if (!bytes) {
    if (why.empty()) return true;  // nothing kept
    CannotKeep(why);
    return false;
  }
  const DecodedKeptGame decoded = DecodeKeptGame(*bytes);
  if (decoded.game) {
    offered_ = decoded.game;
    return true;
  }
  const std::string reason =
      "The kept game is unreadable (" + std::string(DescribeProblem(decoded.problem)) + ")";
  // Cutting the name off path_ leaves the folder with its separator: "/s/kept-game" gives "/s/",
  // so an aside name is appended directly.
  const std::string folder = path_.substr(0, path_.size() - kKeptGameName.size());
  for (int n = 1; n <= kAsideNames; ++n) {
    const std::string aside = folder + AsideName(n);
    if (kept_files::Exists(aside)) continue;
    // A failed move stops the search with why set; why is still empty after the loop only when all
    // kAsideNames names were taken.
    if (!kept_files::MoveTo(path_, aside, why)) break;
    notices_.push_back(reason + ": set aside as " + AsideName(n) + ".");
    return true;
  }
  if (why.empty()) why = "too many files set aside already";
  notices_.push_back(reason + ", nor set aside: " + why + ".");
  notices_.push_back("This game is not kept.");
  return false;
}

void KeptGameFile::CannotKeep(const std::string& why) {
  notices_.push_back("This game cannot be kept: " + why + ".");
}

void KeptGameFile::Keep(const KeptGame& game) {
  if (!keeping_) return;
  std::string why;
  // A write that fails leaves the file kept before as it was; the next turn tries again.
  kept_files::WriteWhole(path_, EncodeKeptGame(game), why);
}

void KeptGameFile::Drop() {
  offered_.reset();
  // offered_ is cleared even when nothing is kept, so the same game is not offered again.
  if (!keeping_) return;
  std::string why;
  kept_files::Remove(path_, why);
}

}  // namespace ashwicket
