// The game's plain text for screen readers: each finished line goes to the page's live log.
#pragma once

#include <string>
#include <string_view>

#include "console/text_sink.h"

namespace ashwicket::web {

class PageTextLog final : public TextSink {
 public:
  void Write(std::string_view text) override;
  // A line still open (the prompt) is read out now: the game waits for the player.
  void Flush() override;
  std::string_view PageCue() const override { return "Press any key to continue."; }

 private:
  void EndLine();

  std::string line_;  // UTF-8
};

}  // namespace ashwicket::web
