#include "frontends/web/page_options.h"

#include <charconv>

#include "frontends/common/options.h"
#include "game/game_state.h"

namespace ashwicket::web {

std::variant<PageOptions, std::string> ReadPageOptions(std::optional<std::string_view> timeLimit) {
  if (!timeLimit) return PageOptions{kDefaultLimitMinutes};
  const std::string_view text = *timeLimit;
  int minutes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  const bool whole = !text.empty() && text.front() != '-' && error == std::errc{} &&
                     end == text.data() + text.size();
  if (!whole || minutes < kMinLimitMinutes || minutes > kMaxLimitMinutes) {
    return "time-limit must be a whole number of minutes from " + std::to_string(kMinLimitMinutes) +
           " to " + std::to_string(kMaxLimitMinutes) + ", not \"" + std::string(text) + "\".";
  }
  return PageOptions{minutes};
}

}  // namespace ashwicket::web
