// The opening story.
#pragma once

#include <span>
#include <string_view>

namespace ashwicket {

std::span<const std::string_view> OpeningStory();  // the 10 story lines of the first page

}  // namespace ashwicket
