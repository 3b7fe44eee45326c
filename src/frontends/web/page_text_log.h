// The game's plain text for the page's log, which screen readers speak and the text view shows.
// The lines of one update (a page, a turn, a time announcement) become paragraphs and go to the
// page together, the moment the update is complete, so a listener hears it at once and in the
// order it was written. An update is complete when the game waits (Flush), when the narration
// leaves a line open (that line is the prompt, which the log never shows: the page's labelled
// field is the prompt), or when the reader takes a command, which the log keeps apart from the
// text, just above its answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "frontends/common/paragraphs/paragraphs.h"
#include "play/narration/text_sink.h"

namespace ashwicket::web {

// How an update ends: the page words the cue for the view the player is in.
enum class LogCue {
  None,
  Page,  // a page waits and does not say so itself
  // The page's last line asks for any key itself; in the text view only Enter goes on, so the
  // text view says its own cue in that line's place.
  TextViewOnly,
};

// Where the log's pieces go: the page (page_bridge.h), or a test.
struct LogOutput {
  // UTF-8 paragraphs, each ended by '\n', and the cue that ends them.
  std::function<void(std::string_view paragraphs, LogCue cue)> update;
  // A command the game took, UTF-8.
  std::function<void(std::string_view command)> command;
};

class PageTextLog final : public TextSink {
 public:
  explicit PageTextLog(LogOutput output) : output_(std::move(output)) {}

  void Write(std::string_view text) override;
  void Flush() override;
  void PageWaits(bool asksItself) override {
    cue_ = asksItself ? LogCue::TextViewOnly : LogCue::Page;
  }
  void Commanded(std::string_view command) override;

 private:
  void EndLine();
  void Publish();

  LogOutput output_;
  std::string line_;  // UTF-8, not ended yet
  Paragraphs paragraphs_;
  std::string update_;         // finished paragraphs, one per line
  LogCue cue_ = LogCue::None;  // how the update ends
};

}  // namespace ashwicket::web
