/*
 * Converts text between UTF-8 and code page 437. Incoming bytes go through the shared decoder, and
 * each code point it yields is mapped into the code page. Outgoing bytes are looked up in the
 * table and encoded as UTF-8 of one to three bytes.
 */
#include "frontends/common/text/cp437_text.h"

#include <cstdint>

#include "frontends/common/text/cp437.h"
#include "frontends/common/text/utf8_decoder.h"

namespace ashwicket {

std::string TextToCp437(std::string_view utf8) {
  std::string out;
  Utf8Decoder decoder;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const Utf8Decoder::Step step = decoder.Feed(static_cast<std::uint8_t>(utf8[at]));
    if (step.outcome == Utf8Decoder::Outcome::CutShort) {
      // The decoder refused this byte, so stepping back makes the loop's ++at feed it again as a
      // new start. An unfinished sequence at the very end is simply dropped.
      --at;  // the byte begins afresh
    } else if (step.outcome == Utf8Decoder::Outcome::Character) {
      // A code point the code page lacks yields nothing and is left out.
      if (const auto ch = Cp437FromUnicode(step.codePoint)) out.push_back(static_cast<char>(*ch));
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (const char ch : cp437) {
    const auto byte = static_cast<std::uint8_t>(ch);
    // In text, the control characters (the line end above all) are controls, not PC glyphs.
    const char32_t cp = byte < 0x20 || byte == 0x7F ? byte : kCp437ToUnicode[byte];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // For example, U+00E9 gives C3 A9.
      out.push_back(static_cast<char>(0xC0 | cp >> 6));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | cp >> 12));
      out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace ashwicket
