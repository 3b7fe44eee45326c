/*
 * Converts epoch seconds to local calendar time with the reentrant localtime_r, starting from a
 * zeroed tm.
 */
#include "frontends/common/system/local_time.h"

namespace ashwicket {

std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace ashwicket
