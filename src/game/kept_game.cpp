/*
 * Turns a KeptGame into its text record and back. EncodeKeptGame writes the header and field
 * lines, then a check line holding the CRC-32 of all of them. DecodeKeptGame tests in order: no
 * bytes, the header, the version line, and the check line against the hash of everything before
 * it. Only then does it read the fields through LineCursor, Number and Carried, followed by their
 * ranges. Each failure returns one KeptGameProblem through Problem.
 */
#include "game/kept_game.h"

#include <array>
#include <cstddef>

namespace ashwicket {

namespace {

constexpr std::string_view kHeader = "ashwicket kept game\n";
constexpr std::string_view kCheckKey = "check ";
constexpr std::size_t kCheckDigits = 8;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Each entry is the byte shifted right through eight rounds, folding in the CRC-32 polynomial
    // whenever a one bit falls off; the whole table is built at compile time.
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::string Hex8(std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex(kCheckDigits, '0');
  // Fills from the last digit backwards, four bits at a time, so leading zeros stay: 0x40bbb3a
  // gives "040bbb3a".
  for (std::size_t i = kCheckDigits; i-- > 0; value >>= 4) hex[i] = kDigits[value & 0xFU];
  return hex;
}

// Reads the lines of a record one after another; each must be "key value\n" exactly.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The value after `key` on the next line, if that line starts with it and is ended.
  std::optional<std::string_view> Value(std::string_view key) {
    const std::size_t end = text_.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text_.substr(0, end);
    // The line is consumed whether or not it matches, so a wrong key still moves the cursor on. A
    // line that is only the key, with an empty value, is refused.
    text_.remove_prefix(end + 1);
    if (line.substr(0, key.size()) != key || line.size() == key.size()) return std::nullopt;
    return line.substr(key.size());
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// A whole number written as the encoder writes it: digits, no sign, no leading zero.
std::optional<std::int64_t> Number(std::optional<std::string_view> text) {
  // At most 12 digits keeps the value far inside int64. "0" alone passes but "07" does not, so
  // each number has one spelling.
  if (!text || text->size() > 12 || (text->size() > 1 && (*text)[0] == '0')) return std::nullopt;
  std::int64_t value = 0;
  for (const char ch : *text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// Exactly one '0' or '1' for each item, in kAllItems order: "00101" marks the Doll and the Ring as
// carried.
std::optional<CarriedItems> Carried(std::optional<std::string_view> text) {
  if (!text || text->size() != kAllItems.size()) return std::nullopt;
  CarriedItems carried;
  for (std::size_t i = 0; i < kAllItems.size(); ++i) {
    if ((*text)[i] != '0' && (*text)[i] != '1') return std::nullopt;
    carried[kAllItems[i]] = (*text)[i] == '1';
  }
  return carried;
}

DecodedKeptGame Problem(KeptGameProblem problem) {
  return {std::nullopt, problem};
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
  // Starts from all ones and inverts at the end. Each byte picks its table entry through the low
  // byte of the running value xor the byte.
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char ch : bytes) {
    crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFU;
}

std::string EncodeKeptGame(const KeptGame& game) {
  std::string carried;
  for (const Item item : kAllItems) carried += game.carried[item] ? '1' : '0';
  std::string text = std::string(kHeader) + "version " + std::to_string(kKeptGameVersion) +
                     "\nroom " + std::to_string(game.room) + "\ncarried " + carried +
                     "\nleft_ms " + std::to_string(game.left_ms) + "\nlimit_min " +
                     std::to_string(game.limitMinutes) + '\n';
  // The check covers the header and every field line with their newlines, the same bytes
  // DecodeKeptGame later hashes as its body.
  return text + std::string(kCheckKey) + Hex8(Crc32(text)) + '\n';
}

std::string_view DescribeProblem(KeptGameProblem problem) {
  switch (problem) {
    case KeptGameProblem::Empty:
      return "empty";
    case KeptGameProblem::Foreign:
      return "not a kept game";
    case KeptGameProblem::OtherVersion:
      return "another version";
    case KeptGameProblem::CutShort:
      return "cut short";
    case KeptGameProblem::Damaged:
      return "damaged";
    case KeptGameProblem::Impossible:
      return "out of range";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "unreadable";
}

DecodedKeptGame DecodeKeptGame(std::string_view bytes) {
  if (bytes.empty()) return Problem(KeptGameProblem::Empty);
  if (bytes.substr(0, kHeader.size()) != kHeader) {
    // Bytes that are only the start of the header, such as "ashwicket kept", are a record cut
    // short rather than something else.
    return Problem(kHeader.starts_with(bytes) ? KeptGameProblem::CutShort
                                              : KeptGameProblem::Foreign);
  }
  // The version first: another version's record may be laid out in any other way.
  LineCursor version(bytes.substr(kHeader.size()));
  // The version line must be ended before it is read; otherwise Value would find no line and the
  // file would count as damaged rather than cut short.
  if (bytes.find('\n', kHeader.size()) == std::string_view::npos) {
    return Problem(KeptGameProblem::CutShort);
  }
  const auto number = Number(version.Value("version "));
  if (!number) return Problem(KeptGameProblem::Damaged);
  if (*number != kKeptGameVersion) return Problem(KeptGameProblem::OtherVersion);

  // The check is the last line, and covers every byte before it.
  const std::size_t checkAt = bytes.rfind(std::string("\n") + std::string(kCheckKey));
  // Searching from the end finds the last "check " line. When there is none, the record stopped
  // before its check.
  if (checkAt == std::string_view::npos) return Problem(KeptGameProblem::CutShort);
  const std::string_view body = bytes.substr(0, checkAt + 1);
  const std::string_view checkLine = bytes.substr(checkAt + 1);
  const std::size_t wholeCheck = kCheckKey.size() + kCheckDigits + 1;
  // A check line shorter than "check " plus eight digits and a newline, and with no newline, is
  // cut short. Any other mismatch, including bytes after the newline, is damage.
  if (checkLine.size() < wholeCheck && checkLine.find('\n') == std::string_view::npos) {
    return Problem(KeptGameProblem::CutShort);
  }
  if (checkLine != std::string(kCheckKey) + Hex8(Crc32(body)) + '\n') {
    return Problem(KeptGameProblem::Damaged);
  }

  LineCursor lines(body.substr(kHeader.size()));
  // Skips the version line, which was already checked above.
  lines.Value("version ");
  const auto room = Number(lines.Value("room "));
  const auto carried = Carried(lines.Value("carried "));
  const auto left_ms = Number(lines.Value("left_ms "));
  const auto limit = Number(lines.Value("limit_min "));
  // AtEnd refuses any line after limit_min, so only the exact encoded form is accepted.
  if (!room || !carried || !left_ms || !limit || !lines.AtEnd()) {
    return Problem(KeptGameProblem::Damaged);
  }
  // left_ms may equal the whole limit but not exceed it: a limit of 30 allows 1 to 1800000.
  if (*room < 1 || *room > kRoomCount || *limit < kMinLimitMinutes || *limit > kMaxLimitMinutes ||
      *left_ms < 1 || *left_ms > *limit * 60000) {
    return Problem(KeptGameProblem::Impossible);
  }
  // A good record still carries problem Empty, the default, which means nothing once a game is
  // present.
  return {KeptGame{static_cast<int>(*room), *carried, *left_ms, static_cast<int>(*limit)},
          KeptGameProblem::Empty};
}

}  // namespace ashwicket
