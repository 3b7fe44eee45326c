// --width N: the game's plain text re-flowed at N columns on its way to a sink (plain play's
// standard output, the transcript), so that a braille display of N cells shows one line per
// window and never a word cut in two. Paragraphs are the ones the browser's log shows
// (frontends/common/paragraphs/paragraphs.h); lines meant as lines stay lines, and are only broken when
// they are longer than N. Empty lines, the prompt and the sink's own cues pass as they are.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/paragraphs/paragraphs.h"
#include "play/narration/text_sink.h"

namespace ashwicket {

// `text` broken at blanks into lines of at most `width` characters, each ended by '\n'. A word
// longer than `width` is never cut: it stands alone on a longer line.
std::string FlowParagraph(std::string_view text, int width);

class ReflowedSink final : public TextSink {
 public:
  // `sink` outlives this.
  ReflowedSink(TextSink& sink, int width) : sink_(sink), width_(width) {}

  void Write(std::string_view text) override;
  void Flush() override;
  void PageWaits(bool asksItself) override;
  bool EchoesCommands() const override { return sink_.EchoesCommands(); }
  void Commanded(std::string_view command) override;

 private:
  // Writes out the paragraph held, if any: nothing that follows can go on with it now.
  void EndParagraph();
  void Pass(const std::optional<std::string>& paragraph);

  TextSink& sink_;
  int width_;
  std::string line_;  // not ended yet
  Paragraphs paragraphs_;
};

// The sinks a game writes to, each behind a ReflowedSink when a width is given (0: none).
class GameSinks {
 public:
  explicit GameSinks(int width) : width_(width) {}

  // `sink` outlives this.
  void Add(TextSink& sink);
  std::span<TextSink* const> All() const { return sinks_; }

 private:
  int width_;
  std::vector<std::unique_ptr<ReflowedSink>> reflowed_;
  std::vector<TextSink*> sinks_;
};

}  // namespace ashwicket
