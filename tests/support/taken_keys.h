// What a front-end's keyboard left in the game's two queues, for the keyboards' tests.
#pragma once

#include <string>
#include <vector>

#include "console/key_queues.h"
#include "console/keys.h"

namespace ashwicket::testing {

struct Taken {
  std::vector<std::string> characters;
  std::vector<int> events;
};

// Empties both queues.
inline Taken TakeAll(KeyQueues& queues) {
  Taken taken;
  for (std::string key; !(key = queues.PollCharacter()).empty();) taken.characters.push_back(key);
  for (int code; (code = queues.PollEvent()) != 0;) taken.events.push_back(code);
  return taken;
}

// A key without a character as the character queue holds it: a zero, then its scan code.
inline std::string Special(SpecialKey key) {
  return std::string({'\0', static_cast<char>(key)});
}

}  // namespace ashwicket::testing
