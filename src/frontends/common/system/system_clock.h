// The real clock for the real front-ends: steady seconds, and the local time of day at start.
#pragma once

#include "console/backend.h"

namespace ashwicket {

double SteadySeconds();
double LocalSecondsSinceMidnight();

// A backend on the system's clock: the real front-ends derive from this rather than Backend,
// and the time of day is read once, as the backend comes up.
class SystemClockBackend : public Backend {
 public:
  double MonotonicSeconds() final { return SteadySeconds(); }
  double SecondsSinceMidnightAtStart() final { return startOfDay_s_; }

 private:
  double startOfDay_s_ = LocalSecondsSinceMidnight();
};

}  // namespace ashwicket
