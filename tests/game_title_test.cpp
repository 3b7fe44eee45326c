// The game's name in a title bar: the time limit only when it is not the usual one.
#include "frontends/common/program/game_title.h"

#include <gtest/gtest.h>

namespace ashwicket {
namespace {

TEST(GameTitle, NamesOnlyAnUnusualTimeLimit) {
  EXPECT_EQ(GameTitle(30), "Ashwicket");
  EXPECT_EQ(GameTitle(45), "Ashwicket (time limit: 45 minutes)");
  EXPECT_EQ(GameTitle(1), "Ashwicket (time limit: 1 minute)");
  EXPECT_EQ(GameTitle(999), "Ashwicket (time limit: 999 minutes)");
}

}  // namespace
}  // namespace ashwicket
