// The time left as the countdown shows it: whole minutes and the seconds after them.
#pragma once

namespace ashwicket {

struct CountdownParts {
  double minutes = 0.0;
  float seconds = 0.0f;
};

// Deadline and clock are whole milliseconds, but their difference in floating point can fall
// a hair short of a whole minute (1739.99999...), which would read 28:60.000. Splitting the
// whole milliseconds keeps the seconds below 60.
CountdownParts SplitCountdown(double remaining_s);
// The same time in seconds, as the countdown shows it.
double ShownSeconds(double remaining_s);

}  // namespace ashwicket
