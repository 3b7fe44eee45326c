// The few facts of a game in progress that let it go on after the program was ended from
// outside: the room, what has been taken, the time left and the time limit. The game gives and
// takes this record; where it is kept is the front-end's business (kept_games.h).
//
// Its bytes are a few lines of text with a version and a check, so that a file that was cut
// short, damaged or is something else altogether is told apart from a good one:
//
//   ashwicket kept game
//   version 1
//   room 10
//   carried 00101
//   left_ms 754320
//   limit_min 30
//   check 040bbb3a
//
// `carried` holds one digit for each item in the inventory's order; the check is the CRC-32 of
// every byte before its line, in eight lower-case hexadecimal digits. Only this exact form is
// read: the bytes of a record decoded are the bytes it encodes to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace ashwicket {

inline constexpr int kKeptGameVersion = 1;

struct KeptGame {
  int room = 1;
  CarriedItems carried;
  std::int64_t left_ms = 0;  // of the time limit, when the game was kept; more than 0
  int limitMinutes = kDefaultLimitMinutes;
  bool operator==(const KeptGame&) const = default;
};

std::string EncodeKeptGame(const KeptGame& game);

// Why bytes are not a kept game.
enum class KeptGameProblem {
  Empty,          // no bytes at all
  Foreign,        // not a kept game of this game
  OtherVersion,   // kept by a version of the game that writes another form
  CutShort,       // ends before its check
  Damaged,        // its check does not match, or a line is not as written
  Impossible,     // well formed, but a room, a time or a limit no game can have
};
std::string_view DescribeProblem(KeptGameProblem problem);

struct DecodedKeptGame {
  std::optional<KeptGame> game;
  KeptGameProblem problem = KeptGameProblem::Empty;  // when there is no game
};
DecodedKeptGame DecodeKeptGame(std::string_view bytes);

// CRC-32 (the polynomial of zip and PNG) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace ashwicket
