// The time left as the countdown shows it: whole minutes and the seconds after them, written
// " ###:##.###".
#pragma once

#include <string>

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

// A space, the minutes in 3 columns, ":", the seconds rounded half up to 3 decimals in 6
// columns.
std::string FormatCountdown(double minutes, double seconds);

}  // namespace ashwicket
