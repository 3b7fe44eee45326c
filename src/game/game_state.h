// The one record of the game, and the context every handler works on.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/console.h"

namespace ashwicket {

inline constexpr int kRoomCount = 18;
// The time limit, unless the player asks for more (or less).
inline constexpr int kDefaultLimitMinutes = 30;
inline constexpr int kMinLimitMinutes = 1;
inline constexpr int kMaxLimitMinutes = 999;  // the countdown has room for three digits

// The pieces of evidence, in the order the inventory lists them. Tables name an item by this
// value: the evidence table, the room texts' evidence lines and the command tests' guards.
enum class Item { Drawing, Pistol, Doll, Ticket, Ring };
inline constexpr auto kAllItems =
    std::to_array({Item::Drawing, Item::Pistol, Item::Doll, Item::Ticket, Item::Ring});

// What the player carries: an item lies in its room (false) until it is taken (true), for good.
struct CarriedItems {
  std::array<bool, kAllItems.size()> flags{};

  constexpr bool& operator[](Item item) { return flags[static_cast<std::size_t>(item)]; }
  constexpr bool operator[](Item item) const { return flags[static_cast<std::size_t>(item)]; }
  bool operator==(const CarriedItems&) const = default;
};

struct GameState {
  int currentRoom = 1;
  CarriedItems carried;
  double timeLimit_s = 60.0 * kDefaultLimitMinutes;  // from leaving the opening page
  double deadline = 0.0;                             // clock reading at which the time runs out
  std::string command;
};

class KeptGames;

struct Game {
  GameState state;
  Console& console;
  // Where this game is kept while it runs; none once it has ended by itself.
  KeptGames* kept = nullptr;
};

}  // namespace ashwicket
