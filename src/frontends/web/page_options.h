// The page's options, read from its address: ?time-limit=MINUTES, in the command line's range
// (frontends/common/program/options.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ashwicket::web {

struct PageOptions {
  int limitMinutes = 0;
};

// `timeLimit` is the parameter's value, if the address has one. An unusable value gives the
// message to show instead of a game, which quotes the value safely: control characters as %XX,
// and no more than some forty bytes of it.
std::variant<PageOptions, std::string> ReadPageOptions(std::optional<std::string_view> timeLimit);

}  // namespace ashwicket::web
