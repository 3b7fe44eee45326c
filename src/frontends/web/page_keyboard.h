// The keys the page has received and the game has not taken yet. The page's event handlers
// fill it while the game sleeps; the backend hands its contents to the game's queues.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "console/key_queues.h"

namespace ashwicket::web {

class PageKeyboard {
 public:
  // Returns whether the page should keep the browser from acting on the key. `physicalKey`
  // (the DOM's `code`) pairs the release with its press.
  bool KeyDown(std::string_view name, char32_t codePoint, unsigned modifiers,
               const std::string& physicalKey);
  void KeyUp(const std::string& physicalKey);
  // Text without key events: a press and its release at once.
  void Text(char32_t codePoint);
  void NamedKeyTap(std::string_view name);
  // The page lost the keyboard: keys held now will send no release, so release them here.
  void ReleaseAll();
  // A new game starts with nothing typed ahead.
  void Clear();

  // Moves everything waiting into the game's queues; returns how many presses and releases.
  std::size_t Deliver(KeyQueues& queues);

 private:
  struct PendingKey {
    KeyPress press{};
    bool release = false;
  };
  void Push(const PendingKey& key);

  std::deque<PendingKey> pending_;
  std::map<std::string, int, std::less<>> held_;  // physical key -> press code
};

// The one keyboard of the page, shared by the event handlers and the backend.
PageKeyboard& TheKeyboard();

}  // namespace ashwicket::web
