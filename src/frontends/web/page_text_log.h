// The game's plain text for screen readers and the text view: each finished paragraph goes to
// the page's live log.
#pragma once

#include <string>
#include <string_view>

#include "frontends/web/log_paragraphs.h"
#include "play/narration/text_sink.h"

namespace ashwicket::web {

class PageTextLog final : public TextSink {
 public:
  void Write(std::string_view text) override;
  // A line still open (the prompt) is read out now: the game waits for the player.
  void Flush() override;
  void PageWaits(bool asksItself) override {
    if (!asksItself) Write("Press any key to continue.\n");
  }

 private:
  void EndLine();

  std::string line_;  // UTF-8
  LogParagraphs paragraphs_;
};

}  // namespace ashwicket::web
