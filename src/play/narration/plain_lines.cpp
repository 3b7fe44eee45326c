/*
 * Turns printed screen text into what a plain reader takes. IsBlank tests for nothing but spaces.
 * Printable maps control bytes and DEL to spaces. Plain builds on Printable and then drops
 * leading, trailing and repeated blanks.
 */
#include "play/narration/plain_lines.h"

namespace ashwicket {

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string Printable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    out.push_back(byte < 0x20 || byte == 0x7F ? ' ' : ch);
  }
  return out;
}

std::string Plain(std::string_view text) {
  std::string out;
  for (const char ch : Printable(text)) {
    // A space is skipped at the start or after another space: "  a   b " keeps only one space
    // between the letters, and the last space is popped below, giving "a b".
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(ch);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace ashwicket
