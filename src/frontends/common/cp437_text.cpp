/*
 * Converts text between UTF-8 and code page 437. TextToCp437 decodes UTF-8 by hand and keeps only
 * the code points that Cp437FromUnicode maps, dropping malformed bytes. Cp437ToUtf8 looks each
 * byte up in kCp437ToUnicode and encodes the result, keeping control bytes as themselves.
 */
#include "frontends/common/cp437_text.h"

#include <cstdint>

#include "frontends/common/cp437.h"

namespace ashwicket {

std::string TextToCp437(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[at++]);
    int more = 0;
    char32_t cp = lead;
    if (lead >= 0xF8) {
      continue;  // no such lead byte
    } else if (lead >= 0xF0) {
      more = 3, cp = lead & 0x07;
    } else if (lead >= 0xE0) {
      more = 2, cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
      more = 1, cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      continue;  // a stray continuation byte
    }
    bool broken = false;
    for (; more > 0; --more) {
      // A missing or non-continuation byte drops the sequence; that byte is not consumed, so the
      // next round reads it as a lead.
      if (at >= utf8.size() || (static_cast<std::uint8_t>(utf8[at]) & 0xC0) != 0x80) {
        broken = true;
        break;
      }
      // Example: é is C3 A9; lead C3 gives cp 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      cp = cp << 6 | (static_cast<std::uint8_t>(utf8[at++]) & 0x3F);
    }
    if (broken) continue;
    // A character with no code page 437 glyph is dropped without a mark.
    if (const auto ch = Cp437FromUnicode(cp)) out.push_back(static_cast<char>(*ch));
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
