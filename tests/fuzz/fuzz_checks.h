// What every fuzz target checks of the keys a decoder hands the game, and how a broken rule
// ends the run: a message and abort(), which libFuzzer keeps as a crash with its input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "console/key_queues.h"
#include "console/keys.h"
#include "frontends/common/pc_screen/pc_keyboard.h"
#include "frontends/common/text/cp437.h"

namespace ashwicket::fuzz {

#define FUZZ_CHECK(condition, ...)                                                 \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
      std::fprintf(stderr, __VA_ARGS__);                                           \
      std::fprintf(stderr, "\n");                                                  \
      std::abort();                                                                \
    }                                                                              \
  } while (false)

// A scan code the game knows: a key of the PC keyboard, or the one for keys it lacks.
inline bool KnownScanCode(std::uint8_t scanCode) {
  if (scanCode == kUnlistedKeyScanCode) return true;
  for (const PcKeyCharacters& key : kPcKeyCharacters) {
    if (key.scanCode == scanCode) return true;
  }
  switch (scanCode) {
    case 0x37:  // keypad *
    case 0x4A:  // keypad -
    case 0x4C:  // keypad 5
    case 0x4E:  // keypad +
      return true;
    default:
      break;
  }
  for (int key :
       {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134}) {
    if (scanCode == key) return true;
  }
  return false;
}

// A press as the game takes it: a character of code page 437 under its own code, or no
// character and a known scan code under the scan code times 256.
inline void CheckPress(const KeyPress& press) {
  if (press.character != 0) {
    FUZZ_CHECK(press.code == press.character, "character %d has code %d", press.character,
               press.code);
    FUZZ_CHECK(press.scanCode == 0, "character %d carries scan code %d", press.character,
               press.scanCode);
  } else {
    FUZZ_CHECK(KnownScanCode(press.scanCode), "unknown scan code %d", press.scanCode);
    FUZZ_CHECK(press.code == press.scanCode * 256, "scan code %d has code %d", press.scanCode,
               press.code);
  }
}

// Reads the game's queues after each event a keyboard decoder took, and holds it to the
// rules of presses and releases: each press a valid key, a release only of a key pressed
// before, each character entry a character or a known scan code; and at the end, once every
// key is up, no key is left down (its last press followed by a release).
class QueueWatcher {
 public:
  // Takes all that waits; returns how many presses and releases there were.
  int Drain(KeyQueues& queues) {
    int events = 0;
    for (int code; (code = queues.PollEvent()) != 0; ++events) {
      ++time_;
      if (trace_) std::fprintf(stderr, "event %d\n", code);
      if (code > 0) {
        CheckEventCode(code);
        lastPress_[code] = time_;
      } else {
        FUZZ_CHECK(lastPress_.count(-code) != 0, "release of %d, which was never pressed", -code);
        lastRelease_[-code] = time_;
      }
    }
    for (std::string entry; !(entry = queues.PollCharacter()).empty();) {
      if (entry.size() == 1) {
        FUZZ_CHECK(entry[0] != '\0', "a lone character 0");
      } else {
        FUZZ_CHECK(entry.size() == 2 && entry[0] == '\0', "character entry of %zu bytes",
                   entry.size());
        FUZZ_CHECK(KnownScanCode(static_cast<std::uint8_t>(entry[1])), "unknown scan code %d",
                   static_cast<std::uint8_t>(entry[1]));
      }
    }
    return events;
  }

  // Every key pressed has been released since its last press.
  void CheckAllUp() const {
    for (const auto& [code, pressed] : lastPress_) {
      const auto released = lastRelease_.find(code);
      FUZZ_CHECK(released != lastRelease_.end() && released->second > pressed,
                 "key %d is still down after every key went up", code);
    }
  }

 private:
  static void CheckEventCode(int code) {
    if (code < 256) {
      FUZZ_CHECK(code >= 1, "press code %d", code);
    } else {
      FUZZ_CHECK(code % 256 == 0 && KnownScanCode(static_cast<std::uint8_t>(code / 256)),
                 "press code %d is no key", code);
    }
  }

  // FUZZ_TRACE=1 in the environment: every event on standard error, to read a finding by.
  bool trace_ = std::getenv("FUZZ_TRACE") != nullptr;
  long time_ = 0;
  std::map<int, long> lastPress_;
  std::map<int, long> lastRelease_;
};

// Hands out a fuzz input's bytes; past the end it gives zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::size_t Left() const { return at_ < size_ ? size_ - at_ : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace ashwicket::fuzz
