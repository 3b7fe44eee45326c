// Text between UTF-8 and code page 437, as typed keys and as plain output.
#include "frontends/common/text/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ashwicket {
namespace {

TEST(Cp437Text, FromUtf8Table) {
  struct Case {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"Ashwicket", "Ashwicket"},
      {"\xC3\xA9\xC3\xBF\xC2\xA3\xC2\xBD", "\x82\x98\x9C\xAB"},  // e-acute, y-umlaut, pound, half
      {"\xE2\x96\x91\xCE\xB1\xE2\x96\xBA", "\xB0\xE0\x10"},      // light shade, alpha, pointer
      // The pictures of the keys Backspace, Tab, line feed, Enter, Escape and DEL are drawn,
      // never typed: the inverse bullet, the ring, the inverse ring, the note, the arrow left,
      // the house.
      {"\xE2\x97\x98\xE2\x97\x8B\xE2\x97\x99\xE2\x99\xAA\xE2\x86\x90\xE2\x8C\x82", ""},
      {"\xE2\x82\xAC", ""},                                      // euro sign: not in the code page
      {"\xF0\x9F\x94\x8E", ""},                                  // four-byte character
      {"\t\x7F", ""},                                            // control characters
      {"a\x80"
       "b\xC3",
       "ab"},              // stray continuation byte, cut-off sequence
      {"\xE9t\xE9", "t"},  // Latin-1 bytes are not UTF-8
      {"\xC1\xA8\xE0\x81\xA9", ""},  // overlong forms of h and i: no letters
  };
  for (const Case& c : cases) EXPECT_EQ(TextToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437Text, EveryCharacterComesBackFromItsUtf8) {
  for (int ch = 0x20; ch < 0x100; ++ch) {
    if (ch == 0x7F) continue;
    const std::string one(1, static_cast<char>(ch));
    EXPECT_EQ(TextToCp437(Cp437ToUtf8(one)), one) << ch;
  }
  EXPECT_EQ(Cp437ToUtf8("\xB0 A\x82\n"), "\xE2\x96\x91 A\xC3\xA9\n");
}

}  // namespace
}  // namespace ashwicket
