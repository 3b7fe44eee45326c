// The cue after a page for a player who answers in lines (plain play, and the transcript that
// holds the very lines plain play prints): Enter is the key such a player has.
#pragma once

#include <string_view>

namespace ashwicket {

inline constexpr std::string_view kLineCue = "[Press Enter to continue.]";

}  // namespace ashwicket
