// The game's plain text for screen readers and the text view: each finished paragraph goes to
// the page's live log.
#pragma once

#include <string>
#include <string_view>

#include "console/text_sink.h"
#include "frontends/web/log_paragraphs.h"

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
  LogParagraphs paragraphs_;
};

}  // namespace ashwicket::web
