// The game's plain text for the page's log, which screen readers speak and the text view shows.
// The lines of one update (a page, a turn, a time announcement) become paragraphs and go to the
// page together, the moment the update is complete, so a listener hears it at once and in the
// order it was written. An update is complete when the game waits (Flush) or when the narration
// leaves a line open: that line is the prompt, which the log never shows (the page's labelled
// field is the prompt).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/text_sink.h"
#include "frontends/web/log_paragraphs.h"

namespace ashwicket::web {

class PageTextLog final : public TextSink {
 public:
  // Receives each update: UTF-8 paragraphs, each ended by '\n', and whether the page cue ends
  // it (the page, src/frontends/web/page_bridge.h, or a test).
  using Publisher = std::function<void(std::string_view paragraphs, bool cue)>;
  explicit PageTextLog(Publisher publish) : publish_(std::move(publish)) {}

  void Write(std::string_view text) override;
  void Flush() override;
  // Written after a page that does not say itself that it waits; the page words it for the
  // view the player is in (a key in the screen view, Enter in the text view).
  std::string_view PageCue() const override { return kCue; }

  static constexpr std::string_view kCue = "Press any key to continue.";

 private:
  void EndLine();
  void Publish();

  Publisher publish_;
  std::string line_;  // UTF-8, not ended yet
  LogParagraphs paragraphs_;
  std::string update_;  // finished paragraphs, one per line
  bool cue_ = false;    // the update ends with the page cue
};

}  // namespace ashwicket::web
