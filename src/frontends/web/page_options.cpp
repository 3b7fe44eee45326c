#include "frontends/web/page_options.h"

#include <charconv>

#include "frontends/common/program/options.h"
#include "game/game_state.h"

namespace ashwicket::web {

namespace {

constexpr std::size_t kEchoBytes = 40;  // enough to recognise what was typed

// The value as the player can read it back: control characters (a NUL cuts a message short,
// others are invisible) as they are written in an address, %00; a long value cut short, at a
// character's boundary.
std::string Echo(std::string_view text) {
  std::string echo;
  std::size_t at = 0;
  for (; at < text.size() && echo.size() < kEchoBytes; ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      echo += {'%', kHex[byte >> 4], kHex[byte & 15]};
    } else {
      echo += static_cast<char>(byte);
    }
  }
  // Finish a character cut in two (UTF-8 continuation bytes are 10xxxxxx).
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
    echo += text[at++];
  if (at < text.size()) echo += "\xE2\x80\xA6";  // an ellipsis
  return echo;
}

}  // namespace

std::variant<PageOptions, std::string> ReadPageOptions(std::optional<std::string_view> timeLimit) {
  if (!timeLimit) return PageOptions{kDefaultLimitMinutes};
  const std::string_view text = *timeLimit;
  int minutes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  const bool whole = !text.empty() && text.front() != '-' && error == std::errc{} &&
                     end == text.data() + text.size();
  if (!whole || minutes < kMinLimitMinutes || minutes > kMaxLimitMinutes) {
    return "time-limit must be a whole number of minutes from " + std::to_string(kMinLimitMinutes) +
           " to " + std::to_string(kMaxLimitMinutes) + ", not \"" + Echo(text) + "\".";
  }
  return PageOptions{minutes};
}

}  // namespace ashwicket::web
