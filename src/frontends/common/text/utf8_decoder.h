// The one UTF-8 decoder of the program, for everything that comes from outside as UTF-8 (typed
// text in the terminal, the window, plain play). Byte by byte, so that a character may arrive
// in pieces. It takes only the shortest form of a character: overlong forms (C0 A8 for 'h'),
// surrogates (U+D800 to U+DFFF) and code points past U+10FFFF are no characters.
#pragma once

#include <cstdint>

namespace ashwicket {

class Utf8Decoder {
 public:
  enum class Outcome {
    More,       // the byte was taken; the character goes on
    Character,  // the byte completed a character: codePoint
    Invalid,    // the bytes so far, this one included, make no character
    CutShort,   // the bytes before this one were a character cut short (no character); this
                // byte was not taken and begins afresh: feed it again
  };
  struct Step {
    Outcome outcome = Outcome::More;
    char32_t codePoint = 0;
  };

  Step Feed(std::uint8_t byte);
  // Forgets a character begun; true if there was one (the input ended or moved on mid-way).
  bool Abandon();
  bool Pending() const { return remaining_ != 0; }

 private:
  int length_ = 0;     // the character's length in bytes, from its first byte
  int remaining_ = 0;  // continuation bytes still to come
  char32_t codePoint_ = 0;
};

}  // namespace ashwicket
