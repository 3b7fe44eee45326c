// The pages that close a game: the two after the accusation, and the death page.
#pragma once

#include <span>
#include <string_view>

namespace ashwicket {

std::span<const std::string_view> FirstEndingPage();   // 16 rows
std::span<const std::string_view> SecondEndingPage();  // 8 rows
std::span<const std::string_view> DeathPage();         // 4 rows: the time ran out

}  // namespace ashwicket
