// Screen text as a reader of plain lines takes it.
#pragma once

#include <string>
#include <string_view>

namespace ashwicket {

// Nothing but spaces (or nothing at all).
bool IsBlank(std::string_view text);
// Only what a plain reader can take: printable characters, others become spaces.
std::string Printable(std::string_view text);
// A line as it reads: printable, without the blanks that pad or lay it out on the screen (runs
// of them inside it become one).
std::string Plain(std::string_view text);

}  // namespace ashwicket
