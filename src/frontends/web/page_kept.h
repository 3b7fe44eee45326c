// The page's kept game (KeptGames), in its storage (page/kept.js): read when a game starts,
// kept after every turn, and kept at once with the time left at that moment when the page is
// hidden or left, which the page tells through KeepNow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/kept_games.h"

namespace ashwicket::web {

class PageKeptGame final : public KeptGames {
 public:
  PageKeptGame();

  std::optional<KeptGame> Offered() override { return offered_; }
  void Keep(const KeptGame& game) override;
  void Drop() override;
  std::vector<std::string> Notices() const override { return notices_; }

  // The last game kept, with the time that has passed since taken off its time left.
  void KeepNow();

 private:
  std::optional<KeptGame> offered_;
  std::optional<KeptGame> kept_;
  double keptAt_ms_ = 0.0;
  std::vector<std::string> notices_;
};

}  // namespace ashwicket::web
