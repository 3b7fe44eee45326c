#include "frontends/common/text/utf8_decoder.h"

namespace ashwicket {

namespace {

// The smallest code point that needs a character of this many bytes: below it, overlong.
constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8Decoder::Step Utf8Decoder::Feed(std::uint8_t byte) {
  if (remaining_ == 0) {
    if (byte < 0x80) return {Outcome::Character, byte};
    // C0 and C1 could begin only overlong forms, F5 and up only code points past U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
      length_ = 2, codePoint_ = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length_ = 3, codePoint_ = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length_ = 4, codePoint_ = byte & 0x07;
    } else {
      return {Outcome::Invalid, 0};
    }
    remaining_ = length_ - 1;
    return {};
  }
  if (!IsContinuation(byte)) {
    remaining_ = 0;
    return {Outcome::CutShort, 0};
  }
  codePoint_ = codePoint_ << 6 | (byte & 0x3F);
  if (--remaining_ > 0) return {};
  // Checked once whole, so that a bad character counts once, however many bytes it had.
  const bool valid = codePoint_ >= kShortest[length_] && codePoint_ <= 0x10FFFF &&
                     (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
  return valid ? Step{Outcome::Character, codePoint_} : Step{Outcome::Invalid, 0};
}

bool Utf8Decoder::Abandon() {
  const bool begun = remaining_ != 0;
  remaining_ = 0;
  return begun;
}

}  // namespace ashwicket
