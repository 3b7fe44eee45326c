// The countdown as the game shows it.
#include "game/countdown.h"

#include <gtest/gtest.h>

namespace ashwicket {
namespace {

TEST(Countdown, FormatTable) {
  struct Case {
    double minutes, seconds;
    const char* text;
  } cases[] = {
      {29, 59.967, "  29:59.967"}, {1, 5.25, "   1: 5.250"},   {0, 0.4, "   0: 0.400"},
      {0, 1.0625, "   0: 1.063"},  {0, 1.0615, "   0: 1.062"}, {12, 9.9994, "  12: 9.999"},
      {0, 0.0, "   0: 0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCountdown(c.minutes, c.seconds), c.text) << c.text;
  EXPECT_EQ(FormatCountdown(29, 59.967f), "  29:59.967");  // as the single-precision seconds arrive
}

}  // namespace
}  // namespace ashwicket
