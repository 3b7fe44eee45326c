// The one UTF-8 decoder and the text it makes for the game in code page 437.
//
// Its characters must be those of an independent reading by the Unicode standard's table of
// well-formed byte sequences, broken ones being skipped by their maximal subpart; the text it
// makes holds no character that is a key of its own (Enter, Backspace, ...) and never more
// characters than there were bytes; and a code page 437 text comes back from its UTF-8 as it
// was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/text/cp437.h"
#include "frontends/common/text/cp437_text.h"
#include "frontends/common/text/utf8_decoder.h"
#include "fuzz_checks.h"

namespace {

// The well-formed sequences, after the Unicode standard's table 3-7: the range of each byte
// after the lead, by lead.
std::vector<char32_t> WellFormedCharacters(const std::string& bytes) {
  std::vector<char32_t> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    int length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
      out.push_back(lead);
      ++at;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead == 0xE0) {
      length = 3, low = 0xA0;
    } else if (lead == 0xED) {
      length = 3, high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
      length = 3;
    } else if (lead == 0xF0) {
      length = 4, low = 0x90;
    } else if (lead == 0xF4) {
      length = 4, high = 0x8F;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = 4;
    } else {
      ++at;  // no lead byte
      continue;
    }
    char32_t codePoint = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    std::size_t next = at + 1;
    bool whole = true;
    for (int i = 1; i < length; ++i, ++next) {
      const std::uint8_t byte = next < bytes.size() ? static_cast<std::uint8_t>(bytes[next]) : 0;
      const std::uint8_t from = i == 1 ? low : 0x80;
      const std::uint8_t to = i == 1 ? high : 0xBF;
      if (next >= bytes.size() || byte < from || byte > to) {
        whole = false;
        break;
      }
      codePoint = codePoint << 6 | (byte & 0x3F);
    }
    if (whole) out.push_back(codePoint);
    at = next;  // a broken sequence is skipped up to the byte that broke it
  }
  return out;
}

std::vector<char32_t> DecoderCharacters(const std::string& bytes) {
  ashwicket::Utf8Decoder decoder;
  std::vector<char32_t> out;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto step = decoder.Feed(static_cast<std::uint8_t>(bytes[at]));
    if (step.outcome == ashwicket::Utf8Decoder::Outcome::Character) out.push_back(step.codePoint);
    if (step.outcome == ashwicket::Utf8Decoder::Outcome::CutShort) {
      FUZZ_CHECK(at > 0, "a character cut short before it began");
      --at;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(DecoderCharacters(bytes) == WellFormedCharacters(bytes),
             "the decoder's characters are not the well-formed ones");

  const std::string text = ashwicket::TextToCp437(bytes);
  FUZZ_CHECK(text.size() <= bytes.size(), "%zu characters from %zu bytes", text.size(), size);
  for (char ch : text) {
    // Never a key of its own: NUL, Backspace, Tab, line feed, Enter, Escape, DEL.
    const auto byte = static_cast<std::uint8_t>(ch);
    for (std::uint8_t key : {0x00, 0x08, 0x09, 0x0A, 0x0D, 0x1B, 0x7F}) {
      FUZZ_CHECK(byte != key, "the key %d in typed text", byte);
    }
  }

  // The input as code page 437 text: its printable characters survive the way out and back.
  std::string printable;
  for (char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte >= 0x20 && byte != 0x7F) printable.push_back(ch);
  }
  FUZZ_CHECK(ashwicket::TextToCp437(ashwicket::Cp437ToUtf8(printable)) == printable,
             "code page 437 text did not come back from its UTF-8");
  return 0;
}
