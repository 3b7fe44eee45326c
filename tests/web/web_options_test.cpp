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

// Each row feeds ReadPageOptions an optional value and expects either PageOptions with that limit
// or a refusal string. An absent value takes kDefaultLimitMinutes, and leading zeros are read as
// decimal, so "007" gives 7. Signs, decimals, a trailing space, words, the empty string and a
// twenty-digit number are all refused.
TEST(WebOptions, TimeLimitTable) {
  struct Case {
    std::optional<std::string_view> value;
    // Zero can mark a refusal because the "0" row shows zero is never an accepted limit.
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
    // Names the failing row, with "(none)" for the absent value, since the loop gives no other
    // clue.
    SCOPED_TRACE(std::string(c.value.value_or("(none)")));
    const auto options = ReadPageOptions(c.value);
    if (c.minutes == 0) {
      // ASSERT returns from the whole test on failure, so std::get on the next line never meets
      // the other alternative and throws.
      ASSERT_TRUE(std::holds_alternative<std::string>(options));
      EXPECT_NE(std::get<std::string>(options).find("from 1 to 999"), std::string::npos);
    } else {
      ASSERT_TRUE(std::holds_alternative<PageOptions>(options));
      EXPECT_EQ(std::get<PageOptions>(options).limitMinutes, c.minutes);
    }
  }
}

TEST(WebOptions, TheRefusedValueIsEchoedSafely) {
  struct Case {
    std::string value;
    std::string quoted;
  };
  // The NUL row splits its literal so the "0" after \0 is not read as part of an octal escape; its
  // three bytes 5, NUL, 0 come back as 5%000. Bytes 0x1B and 0x7F become %1B and %7F, and a
  // thousand nines shrink to forty plus an ellipsis.
  const Case cases[] = {
      {"+5", "\"+5\""},
      {std::string("5\0"
                   "0",
                   3),
       "\"5%000\""},
      {"\x1B[2J\x7F", "\"%1B[2J%7F\""},
      {std::string(1000, '9'), "\"" + std::string(40, '9') + "\xE2\x80\xA6\""},
      // Forty bytes end inside the last e acute: it is kept whole.
      {"x" + std::string(30, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\"" + std::string(31, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x80\xA6\""},
  };
  for (const Case& c : cases) {
    const auto options = ReadPageOptions(c.value);
    ASSERT_TRUE(std::holds_alternative<std::string>(options)) << c.quoted;
    const std::string& message = std::get<std::string>(options);
    // The quoted value, then a full stop, must be all that follows the first double quote in the
    // message.
    EXPECT_EQ(message.substr(message.find('"')), c.quoted + ".");
    EXPECT_EQ(message.find('\0'), std::string::npos);
  }
}

}  // namespace
}  // namespace ashwicket::web
