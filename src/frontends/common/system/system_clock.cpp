/*
 * Reads the backend's two clocks: steady seconds for timing intervals, and the local time of day
 * as seconds since midnight, fraction of a second included.
 */
#include "frontends/common/system/system_clock.h"

#include <chrono>
#include <ctime>

#include "frontends/common/system/local_time.h"

namespace ashwicket {

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double LocalSecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const std::tm local = LocalTime(seconds);
  // Adds back whatever part of the second to_time_t left out; e.g. 13:05:07.25 gives 46800 + 300 +
  // 7 + 0.25 = 47107.25.
  const double fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace ashwicket
