// The kept game of the terminal, plain play at a terminal, the window and the Windows console:
// one file in the player's state folder (kept_files.h), shared by every edition, so that a
// game left in one can be resumed in another. The folder's lock is held from the start to the
// end of the program: a second game started meanwhile neither sees nor overwrites the first
// one's, and says so. A file that cannot be read is set aside under a name of its own, never
// deleted, and named to the player; a folder that cannot be written is said once, and the game
// plays on without being kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/kept/kept_files.h"
#include "game/kept_games.h"

namespace ashwicket {

inline constexpr std::string_view kKeptGameName = "kept-game";
inline constexpr std::string_view kKeptLockName = "lock";

class KeptGameFile final : public KeptGames {
 public:
  // In the player's state folder.
  KeptGameFile();
  // In this folder (made if need be), or, when `folder` is empty, nowhere for `whyNone`.
  KeptGameFile(const std::string& folder, const std::string& whyNone);

  std::optional<KeptGame> Offered() override { return offered_; }
  void Keep(const KeptGame& game) override;
  void Drop() override;
  std::vector<std::string> Notices() const override { return notices_; }

  const std::string& Path() const { return path_; }

 private:
  void Open(const std::string& folder, const std::string& whyNone);
  // Reads what is kept, and sets aside what cannot be read. False if the file cannot be kept
  // any more without losing what is there.
  bool ReadKept();
  void CannotKeep(const std::string& why);

  std::string path_;
  std::unique_ptr<kept_files::FileLock> lock_;
  bool keeping_ = false;
  std::optional<KeptGame> offered_;
  std::vector<std::string> notices_;
};

}  // namespace ashwicket
