// The local time of day, one file per platform (the C library's thread-safe call differs).
#pragma once

#include <ctime>

namespace ashwicket {

std::tm LocalTime(std::time_t seconds);

}  // namespace ashwicket
