// Text between the outside world's UTF-8 and the game's code page 437, both ways.
#pragma once

#include <string>
#include <string_view>

namespace ashwicket {

// Typed UTF-8 text as code page 437 characters; characters the code page lacks are dropped, and
// so are control characters and broken UTF-8.
std::string TextToCp437(std::string_view utf8);

// Code page 437 text as UTF-8, for output that leaves the game's screen. Control characters
// (a line end) stay what they are.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace ashwicket
