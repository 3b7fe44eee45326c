// Alt with a letter or a digit, the way the PC's keyboard reports it: no character, only the
// key's scan code (Alt+A comes as 0 then 0x1E). Shared so that every front-end hands these keys
// to the game alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/keys.h"

namespace ashwicket {

// The letter rows of the PC keyboard and the scan code of each row's first key; the scan codes
// run on along a row.
struct ScanCodeRow {
  std::string_view keys;
  std::uint8_t first;
};
inline constexpr std::array<ScanCodeRow, 4> kAltScanCodeRows = {{
    {"qwertyuiop", 0x10},
    {"asdfghjkl", 0x1E},
    {"zxcvbnm", 0x2C},
    {"1234567890", 0x78},  // with Alt the digits have codes of their own, from 0x78
}};

// The key without a character that Alt with this key types; none for other keys. Letters in
// either case.
constexpr std::optional<KeyPress> AltKeyPress(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
  for (const ScanCodeRow& row : kAltScanCodeRows) {
    const std::size_t at = row.keys.find(key);
    if (at == std::string_view::npos) continue;
    const auto scanCode = static_cast<std::uint8_t>(row.first + at);
    return KeyPress{0, scanCode, scanCode * 256};
  }
  return std::nullopt;
}

}  // namespace ashwicket
