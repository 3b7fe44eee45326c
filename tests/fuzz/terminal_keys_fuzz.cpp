// The terminal's key translation, from what curses hands over (bytes, and codes of keys it
// named) to the game's keys.
//
// The input's first byte picks a shape; the rest is its material:
//   0  a raw stream: bytes, and after 0xFF a curses code (0xFF 0xFF is the byte 0xFF itself)
//   1  a control sequence with fuzzed parameters and final byte, then the letter z
//   2  an X10 mouse report with fuzzed data, then z
//   3  an SGR mouse report with fuzzed numbers, then z
//   4  a string sequence (OSC, DCS, ...) with fuzzed contents, then z
//   5  text: printable ASCII and bytes past 0x7F
// Every shape must yield valid keys only, at most two per code; a sequence that is dropped
// types nothing, the z after it being the one key; a pause where the translator stands
// between keys changes nothing; after a pause the translator is as good as new; text reads
// as the shared UTF-8 decoder reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/text/cp437_text.h"
#include "frontends/terminal/key_translation.h"
#include "fuzz_checks.h"

namespace {

using ashwicket::KeyPress;
using ashwicket::fuzz::Bytes;
using ashwicket::terminal::KeyMeaning;
using ashwicket::terminal::KeyTranslator;

constexpr int kEscape = 27;
// Splitting costs the square of the length: longer streams are only read whole.
constexpr std::size_t kLongestSplit = 64;

std::vector<int> RawStream(Bytes& bytes) {
  std::vector<int> codes;
  while (!bytes.Empty()) {
    const int byte = bytes.Next();
    if (byte != 0xFF) {
      codes.push_back(byte);
    } else {
      const int next = bytes.Next();
      // From just below KEY_MIN to past KEY_MAX, where the extended keys' codes are.
      codes.push_back(next == 0xFF ? 0xFF : 255 + 2 * next);
    }
  }
  return codes;
}

std::vector<KeyMeaning> Translate(const std::vector<int>& codes) {
  KeyTranslator translator;
  std::vector<KeyMeaning> keys;
  for (int code : codes) translator.Feed(code, keys);
  translator.EndOfInput(keys);
  return keys;
}

void CheckKeys(const std::vector<KeyMeaning>& keys, std::size_t codes) {
  FUZZ_CHECK(keys.size() <= 2 * codes + 1, "%zu keys from %zu codes", keys.size(), codes);
  for (const KeyMeaning& key : keys) {
    FUZZ_CHECK(key.kind != KeyMeaning::Kind::Nothing, "an empty meaning was handed on");
    if (key.kind == KeyMeaning::Kind::Key) ashwicket::fuzz::CheckPress(key.press);
  }
}

// Split at every position: a pause where the translator stands between keys (not inside a
// sequence, no Escape waiting) gives nothing and changes nothing; and after any pause, the rest
// reads as a fresh translator reads it.
void CheckSplits(const std::vector<int>& codes, const std::vector<KeyMeaning>& whole) {
  for (std::size_t split = 0; split <= codes.size(); ++split) {
    KeyTranslator translator;
    std::vector<KeyMeaning> keys;
    for (std::size_t i = 0; i < split; ++i) translator.Feed(codes[i], keys);
    KeyTranslator probe = translator;
    std::vector<KeyMeaning> atPause;
    probe.EndOfInput(atPause);
    const bool betweenKeys = !translator.MidSequence() && atPause.empty();
    translator.EndOfInput(keys);
    const std::size_t before = keys.size();
    for (std::size_t i = split; i < codes.size(); ++i) translator.Feed(codes[i], keys);
    translator.EndOfInput(keys);
    const std::vector<KeyMeaning> rest(keys.begin() + static_cast<std::ptrdiff_t>(before),
                                       keys.end());
    const std::vector<int> restCodes(codes.begin() + static_cast<std::ptrdiff_t>(split),
                                     codes.end());
    FUZZ_CHECK(rest == Translate(restCodes), "after a pause at %zu the rest reads differently",
               split);
    if (betweenKeys) {
      FUZZ_CHECK(keys == whole, "a pause between keys at %zu changed what was typed", split);
    }
  }
}

// What a dropped sequence leaves: only the z typed after it. (curses reads the sequences of
// keys; what reaches the translator byte by byte is no key.)
void CheckDroppedThenZ(const std::vector<int>& codes) {
  const std::vector<KeyMeaning> keys = Translate(codes);
  CheckKeys(keys, codes.size());
  FUZZ_CHECK(keys.size() == 1 && keys[0] == KeyMeaning::Of(KeyPress::Character('z')),
             "a dropped sequence typed %zu keys besides the z after it", keys.size() - 1);
}

void AppendNumber(std::vector<int>& codes, Bytes& bytes) {
  for (char ch : std::to_string(bytes.Next() | bytes.Next() << 8)) codes.push_back(ch);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Bytes bytes(data + 1, size - 1);
  std::vector<int> codes;
  switch (data[0] % 6) {
    case 0: {
      codes = RawStream(bytes);
      const std::vector<KeyMeaning> keys = Translate(codes);
      CheckKeys(keys, codes.size());
      if (codes.size() <= kLongestSplit) CheckSplits(codes, keys);
      return 0;
    }
    case 1: {
      codes = {kEscape, '['};
      const std::size_t parameters = bytes.Next() % 12;
      for (std::size_t i = 0; i < parameters; ++i) codes.push_back(0x20 + bytes.Next() % 0x20);
      const int final = 0x40 + bytes.Next() % 0x3F;
      codes.push_back(final);
      codes.push_back('z');
      // Escape [ [ and Escape [ M begin sequences of their own; the rest is one sequence.
      const bool own = parameters == 0 && (final == '[' || final == 'M');
      if (!own) CheckDroppedThenZ(codes);
      return 0;
    }
    case 2:
      codes = {kEscape, '[', 'M', bytes.Next(), bytes.Next(), bytes.Next(), 'z'};
      CheckDroppedThenZ(codes);
      return 0;
    case 3:
      codes = {kEscape, '[', '<'};
      AppendNumber(codes, bytes);
      codes.push_back(';');
      AppendNumber(codes, bytes);
      codes.push_back(';');
      AppendNumber(codes, bytes);
      codes.push_back(bytes.Next() % 2 ? 'M' : 'm');
      codes.push_back('z');
      CheckDroppedThenZ(codes);
      return 0;
    case 4: {
      constexpr int kIntroducers[] = {']', 'P', 'X', '^', '_'};
      codes = {kEscape, kIntroducers[bytes.Next() % 5]};
      while (bytes.Left() > 1) {
        const int byte = bytes.Next();
        if (byte != 7 && byte != kEscape) codes.push_back(byte);
      }
      if (bytes.Next() % 2) {
        codes.push_back(7);
      } else {
        codes.push_back(kEscape);
        codes.push_back('\\');
      }
      codes.push_back('z');
      CheckDroppedThenZ(codes);
      return 0;
    }
    default: {
      std::string text;
      while (!bytes.Empty()) {
        const std::uint8_t byte = bytes.Next();
        if ((byte >= 0x20 && byte < 0x7F) || byte >= 0x80) text.push_back(static_cast<char>(byte));
      }
      for (char ch : text) codes.push_back(static_cast<std::uint8_t>(ch));
      const std::vector<KeyMeaning> keys = Translate(codes);
      CheckKeys(keys, codes.size());
      std::string typed;
      for (const KeyMeaning& key : keys) {
        if (key.press.character != 0) typed.push_back(static_cast<char>(key.press.character));
      }
      FUZZ_CHECK(typed == ashwicket::TextToCp437(text),
                 "text typed in the terminal reads differently from the same text elsewhere");
      return 0;
    }
  }
}
