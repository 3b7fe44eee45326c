// The one UTF-8 decoder: what it makes of each byte, at the edges of each form.
#include "frontends/common/text/utf8_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ashwicket {
namespace {

// What a byte string decodes to, fed byte by byte: each code point as U+XXXX, "bad" for bytes
// that make no character, "cut" for a character cut short (its next byte fed again).
std::vector<std::string> Decoded(const std::string& bytes) {
  Utf8Decoder decoder;
  std::vector<std::string> out;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const Utf8Decoder::Step step = decoder.Feed(static_cast<std::uint8_t>(bytes[at]));
    switch (step.outcome) {
      case Utf8Decoder::Outcome::More:
        break;
      case Utf8Decoder::Outcome::Character: {
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(step.codePoint));
        out.push_back(text);
        break;
      }
      case Utf8Decoder::Outcome::Invalid:
        out.push_back("bad");
        break;
      case Utf8Decoder::Outcome::CutShort:
        out.push_back("cut");
        --at;
        break;
    }
  }
  if (decoder.Abandon()) out.push_back("cut");
  return out;
}

TEST(Utf8Decoder, TakesOnlyTheShortestFormOfACharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> decoded;
  };
  const Case cases[] = {
      // Each form at its edges.
      {"ASCII", "A\x7F", {"U+0041", "U+007F"}},
      {"two bytes, lowest", "\xC2\x80", {"U+0080"}},
      {"two bytes, highest", "\xDF\xBF", {"U+07FF"}},
      {"three bytes, lowest", "\xE0\xA0\x80", {"U+0800"}},
      {"three bytes, highest", "\xEF\xBF\xBF", {"U+FFFF"}},
      {"four bytes, lowest", "\xF0\x90\x80\x80", {"U+10000"}},
      {"four bytes, highest", "\xF4\x8F\xBF\xBF", {"U+10FFFF"}},
      {"just below the surrogates", "\xED\x9F\xBF", {"U+D7FF"}},
      {"just above the surrogates", "\xEE\x80\x80", {"U+E000"}},
      // Overlong forms: the letter h in two, three and four bytes, the largest of each.
      {"overlong h in two bytes", "\xC1\xA8", {"bad", "bad"}},
      {"overlong NUL in two bytes", "\xC0\x80", {"bad", "bad"}},
      {"overlong h in three bytes", "\xE0\x81\xA8", {"bad"}},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", {"bad"}},
      {"overlong h in four bytes", "\xF0\x80\x81\xA8", {"bad"}},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", {"bad"}},
      // Surrogates, alone and as a pair.
      {"first surrogate", "\xED\xA0\x80", {"bad"}},
      {"last surrogate", "\xED\xBF\xBF", {"bad"}},
      {"surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", {"bad", "bad"}},
      // Past U+10FFFF.
      {"U+110000", "\xF4\x90\x80\x80", {"bad"}},
      {"largest four-byte form", "\xF7\xBF\xBF\xBF", {"bad", "bad", "bad", "bad"}},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", {"bad", "bad", "bad", "bad", "bad"}},
      {"FE and FF", "\xFE\xFF", {"bad", "bad"}},
      // Broken characters: what follows is read afresh.
      {"stray continuation byte", "\x80z", {"bad", "U+007A"}},
      {"cut short by a letter", "\xC3z", {"cut", "U+007A"}},
      {"cut short by a lead byte", "\xE2\x82\xC3\xA9", {"cut", "U+00E9"}},
      {"cut short by the end", "\xF0\x9F\x98", {"cut"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decoded(c.bytes), c.decoded) << c.what;
}

}  // namespace
}  // namespace ashwicket
