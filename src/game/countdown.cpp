#include "game/countdown.h"

#include <cmath>

namespace ashwicket {

CountdownParts SplitCountdown(double remaining_s) {
  const double remaining_ms = std::round(remaining_s * 1000.0);
  const double minutes = std::trunc(remaining_ms / 60000.0);
  return {minutes, static_cast<float>((remaining_ms - 60000.0 * minutes) / 1000.0)};
}

double ShownSeconds(double remaining_s) {
  const CountdownParts left = SplitCountdown(remaining_s);
  return left.minutes * 60.0 + static_cast<double>(left.seconds);
}

}  // namespace ashwicket
