// The page's address options: ?time-limit=MINUTES, within the same range as on the command line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/web/page_options.h"
#include "game/game_state.h"

namespace ashwicket::web {
namespace {

TEST(WebOptions, TimeLimitTable) {
  struct Case {
    std::optional<std::string_view> value;
    int minutes;  // 0: refused with a message
  };
  const Case cases[] = {
      {std::nullopt, kDefaultLimitMinutes},
      {"1", 1},
      {"30", 30},
      {"999", 999},
      {"007", 7},
      {"0", 0},
      {"1000", 0},
      {"-5", 0},
      {"+5", 0},
      {"5.5", 0},
      {"5 ", 0},
      {"ten", 0},
      {"", 0},
      {"99999999999999999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value.value_or("(none)")));
    const auto options = ReadPageOptions(c.value);
    if (c.minutes == 0) {
      ASSERT_TRUE(std::holds_alternative<std::string>(options));
      EXPECT_NE(std::get<std::string>(options).find("from 1 to 999"), std::string::npos);
    } else {
      ASSERT_TRUE(std::holds_alternative<PageOptions>(options));
      EXPECT_EQ(std::get<PageOptions>(options).limitMinutes, c.minutes);
    }
  }
}

}  // namespace
}  // namespace ashwicket::web
