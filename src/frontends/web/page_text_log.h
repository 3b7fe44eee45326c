// The game's plain text for screen readers: each finished line goes to the page's live log.
#pragma once

#include <string>
#include <string_view>

#include "console/text_sink.h"

namespace ashwicket::web {

class PageTextLog final : public TextSink {
 public:
  void Write(std::string_view text) override;
  // A line still open (a prompt) is read out now: the game waits for the player.
  void Waiting(InputWait wait) override;

 private:
  void EndLine();

  std::string line_;  // UTF-8
};

// Code page 437 text as UTF-8.
std::string Utf8FromCp437(std::string_view text);

}  // namespace ashwicket::web
