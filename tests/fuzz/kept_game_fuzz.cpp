// The kept game's decoder, on whatever bytes a file (or the page's storage) may hold. The input
// is the bytes as read.
//
// Bytes decoded into a game are exactly the bytes that game encodes to (so no two files read as
// the same game, and nothing is read past the check), and that game is one the game can play:
// a room of the map, some time left, no more than its limit of 1 to 999 minutes. Bytes that are
// not a game get a reason, and a reason is never given for a game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "game/kept_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ashwicket;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DecodedKeptGame decoded = DecodeKeptGame(bytes);
  if (!decoded.game) {
    FUZZ_CHECK(!DescribeProblem(decoded.problem).empty(), "a bad file without a reason");
    FUZZ_CHECK(decoded.problem != KeptGameProblem::Empty || size == 0, "called empty: %zu bytes",
               size);
    return 0;
  }
  const KeptGame& game = *decoded.game;
  FUZZ_CHECK(EncodeKeptGame(game) == bytes, "read a game from bytes it does not encode to");
  FUZZ_CHECK(game.room >= 1 && game.room <= kRoomCount, "room %d", game.room);
  FUZZ_CHECK(game.limitMinutes >= 1 && game.limitMinutes <= kMaxLimitMinutes, "limit %d",
             game.limitMinutes);
  FUZZ_CHECK(game.left_ms >= 1 && game.left_ms <= game.limitMinutes * 60000LL, "left %lld ms",
             static_cast<long long>(game.left_ms));
  return 0;
}
