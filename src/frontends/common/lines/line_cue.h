// The cue after a page for a player who answers in lines (plain play, and the transcript that
// holds the very lines plain play prints): Enter is the key such a player has.
#pragma once

#include <string>
#include <string_view>

#include "play/narration/text_sink.h"

namespace ashwicket {

inline constexpr std::string_view kLineCue = "[Press Enter to continue.]";

// The cue on its own line, unless the page asks for a key itself.
inline void WriteLineCue(TextSink& sink, bool asksItself) {
  if (!asksItself) sink.Write(std::string(kLineCue) + '\n');
}

}  // namespace ashwicket
