// Keys without a character as a PC keyboard reports them: character 0 and the key's scan code.
// Alt with a character key is such a key on the PC (the BIOS hands over the key's position, not
// its character), and so is any key a front-end cannot name. Header-only and pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/keys.h"

namespace ashwicket {

// A key the PC keyboard does not have (a character outside code page 437, F13 and beyond, a
// key the terminal names but the PC does not): still a press, under a scan code of its own.
inline constexpr std::uint8_t kUnlistedKeyScanCode = 0xFF;

struct PcKeyCharacters {
  std::uint8_t scanCode;
  std::string_view characters;  // what the key types, also with Shift and Ctrl (US layout)
};

// Control characters stand for the key they are typed with: Ctrl-A is the A key, Tab, Enter
// and Backspace are their own keys (as the terminal front-end reads them), Ctrl-@ is the 2 key.
inline constexpr PcKeyCharacters kPcKeyCharacters[] = {
    {0x01, "\x1b"},   {0x02, "1!"},      {0x03, std::string_view("2@\0", 3)},
    {0x04, "3#"},     {0x05, "4$"},      {0x06, "5%"},
    {0x07, "6^\x1e"}, {0x08, "7&"},      {0x09, "8*"},
    {0x0A, "9("},     {0x0B, "0)"},      {0x0C, "-_\x1f"},
    {0x0D, "=+"},     {0x0E, "\b\x7f"},  {0x0F, "\t"},
    {0x10, "qQ\x11"}, {0x11, "wW\x17"},  {0x12, "eE\x05"},
    {0x13, "rR\x12"}, {0x14, "tT\x14"},  {0x15, "yY\x19"},
    {0x16, "uU\x15"}, {0x17, "iI"},      {0x18, "oO\x0f"},
    {0x19, "pP\x10"}, {0x1A, "[{"},      {0x1B, "]}\x1d"},
    {0x1C, "\r\n"},   {0x1E, "aA\x01"},  {0x1F, "sS\x13"},
    {0x20, "dD\x04"}, {0x21, "fF\x06"},  {0x22, "gG\x07"},
    {0x23, "hH"},     {0x24, "jJ"},      {0x25, "kK\x0b"},
    {0x26, "lL\x0c"}, {0x27, ";:"},      {0x28, "'\""},
    {0x29, "`~"},     {0x2B, "\\|\x1c"}, {0x2C, "zZ\x1a"},
    {0x2D, "xX\x18"}, {0x2E, "cC\x03"},  {0x2F, "vV\x16"},
    {0x30, "bB\x02"}, {0x31, "nN\x0e"},  {0x32, "mM"},
    {0x33, ",<"},     {0x34, ".>"},      {0x35, "/?"},
    {0x39, " "},
};

// The scan code of the key that types this ASCII character, if a US PC keyboard has one.
constexpr std::optional<std::uint8_t> PcScanCodeOf(std::uint8_t character) {
  for (const PcKeyCharacters& key : kPcKeyCharacters) {
    if (key.characters.find(static_cast<char>(character)) != std::string_view::npos) {
      return key.scanCode;
    }
  }
  return std::nullopt;
}

// Alt with the key that types this character: no character, the key's scan code.
constexpr KeyPress AltWith(std::uint8_t character) {
  return KeyPress::Special(PcScanCodeOf(character).value_or(kUnlistedKeyScanCode));
}

}  // namespace ashwicket
