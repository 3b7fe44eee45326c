// The page's kept game (KeptGames), in its storage (page/kept.js): read when a game starts,
// kept after every turn, and kept at once with the time left at that moment when the page is
// hidden or left, which the page tells through PageKeptGame::KeepPlayedGameNow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/kept_games.h"

namespace ashwicket::web {

// One for each game the page plays, made when the game starts: while it lives it is the page's
// game being played, the one KeepPlayedGameNow keeps.
class PageKeptGame final : public KeptGames {
 public:
  PageKeptGame();
  ~PageKeptGame() override;
  PageKeptGame(const PageKeptGame&) = delete;
  PageKeptGame& operator=(const PageKeptGame&) = delete;

  std::optional<KeptGame> Offered() override { return offered_; }
  void Keep(const KeptGame& game) override;
  void Drop() override;
  std::vector<std::string> Notices() const override { return notices_; }

  // The page is hidden or left: the game being played, if any, is kept at once.
  static void KeepPlayedGameNow();

 private:
  // The last game kept, with the time that has passed since taken off its time left.
  void KeepNow();

  std::optional<KeptGame> offered_;
  std::optional<KeptGame> kept_;
  double keptAt_ms_ = 0.0;
  std::vector<std::string> notices_;
};

}  // namespace ashwicket::web
