// The extended names of modified keys in a terminal's description ("kUP5" is Ctrl+Up).
#include "frontends/terminal/key_translation.h"

#include <curses.h>

namespace ashwicket::terminal {

namespace {

struct ExtendedKeyName {
  std::string_view prefix;
  int cursesCode;
};

constexpr ExtendedKeyName kExtendedKeyNames[] = {
    {"kUP", KEY_UP},     {"kDN", KEY_DOWN},   {"kLFT", KEY_LEFT}, {"kRIT", KEY_RIGHT},
    {"kHOM", KEY_HOME},  {"kEND", KEY_END},   {"kIC", KEY_IC},    {"kDC", KEY_DC},
    {"kNXT", KEY_NPAGE}, {"kPRV", KEY_PPAGE},
};

}  // namespace

// Matches a name whose start is an entry's prefix and whose rest is digits only: "kUP5" gives
// KEY_UP, while "kUPx" matches nothing. A bare prefix such as "kUP" also matches, because an empty
// rest has no non-digit. Returns 0 when no entry fits.
int PlainKeyOfExtendedName(std::string_view name) {
  for (const ExtendedKeyName& entry : kExtendedKeyNames) {
    if (!name.starts_with(entry.prefix)) continue;
    const std::string_view modifier = name.substr(entry.prefix.size());
    if (modifier.find_first_not_of("0123456789") == std::string_view::npos) {
      return entry.cursesCode;
    }
  }
  return 0;
}

}  // namespace ashwicket::terminal
