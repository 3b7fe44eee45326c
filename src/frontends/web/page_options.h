// The page's options, read from its address: ?time-limit=MINUTES, as on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ashwicket::web {

inline constexpr int kMinLimitMinutes = 1;
inline constexpr int kMaxLimitMinutes = 999;

struct PageOptions {
  int limitMinutes = 0;
};

// `timeLimit` is the parameter's value, if the address has one. An unusable value gives the
// message to show instead of a game.
std::variant<PageOptions, std::string> ReadPageOptions(std::optional<std::string_view> timeLimit);

}  // namespace ashwicket::web
