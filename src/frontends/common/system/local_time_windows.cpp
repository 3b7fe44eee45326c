/*
 * Converts epoch seconds to local calendar time with localtime_s, which takes the result first.
 */
#include "frontends/common/system/local_time.h"

namespace ashwicket {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_s(&local, &seconds);
  return local;
}

}  // namespace ashwicket
