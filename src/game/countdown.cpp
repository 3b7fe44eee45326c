#include "game/countdown.h"

#include <cmath>
#include <cstdio>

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

std::string FormatCountdown(double minutes, double seconds) {
  // Round half up first, so that printf only ever sees a value sitting on a thousandth.
  const double rounded = std::floor(seconds * 1000.0 + 0.5) / 1000.0;
  char text[64];
  std::snprintf(text, sizeof text, " %3lld:%6.3f", static_cast<long long>(minutes), rounded);
  return text;
}

}  // namespace ashwicket
