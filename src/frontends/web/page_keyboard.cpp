#include "frontends/web/page_keyboard.h"

#include "frontends/web/key_translation.h"

namespace ashwicket::web {

namespace {
// Keys pile up only while no game reads them (after the end, before "Play again"); the game's
// own event queue holds no more than this either.
constexpr std::size_t kMaxPending = kEventQueueCapacity;
}  // namespace

bool PageKeyboard::KeyDown(std::string_view name, char32_t codePoint, unsigned modifiers,
                           const std::string& physicalKey) {
  const KeyDownMeaning meaning = TranslateKeyDown(name, codePoint, modifiers);
  if (meaning.press) {
    // A held key repeats; with a modifier pressed meanwhile it may repeat as another key (its
    // capital, Alt with it): the key it was goes up first, or it would never go up.
    const auto held = held_.find(physicalKey);
    if (held != held_.end() && held->second != meaning.press->code) {
      Push({KeyPress{0, 0, held->second}, true});
    }
    Push({*meaning.press, false});
    held_[physicalKey] = meaning.press->code;
  }
  return meaning.keepFromBrowser;
}

void PageKeyboard::KeyUp(const std::string& physicalKey) {
  const auto it = held_.find(physicalKey);
  if (it == held_.end()) return;
  Push({KeyPress{0, 0, it->second}, true});
  held_.erase(it);
}

void PageKeyboard::Text(char32_t codePoint) {
  if (const auto press = TranslateText(codePoint)) {
    Push({*press, false});
    Push({*press, true});
  }
}

void PageKeyboard::NamedKeyTap(std::string_view name) {
  if (const auto press = TranslateKeyDown(name, 0, 0).press) {
    Push({*press, false});
    Push({*press, true});
  }
}

void PageKeyboard::ReleaseAll() {
  for (const auto& [physicalKey, code] : held_) Push({KeyPress{0, 0, code}, true});
  held_.clear();
}

void PageKeyboard::Clear() {
  pending_.clear();
  held_.clear();
}

std::size_t PageKeyboard::Deliver(KeyQueues& queues) {
  const std::size_t count = pending_.size();
  for (const PendingKey& key : pending_) {
    if (key.release) {
      queues.Release(key.press.code);
    } else {
      queues.Press(key.press);
    }
  }
  pending_.clear();
  return count;
}

void PageKeyboard::Push(const PendingKey& key) {
  if (pending_.size() == kMaxPending) pending_.pop_front();
  pending_.push_back(key);
}

PageKeyboard& TheKeyboard() {
  static PageKeyboard keyboard;
  return keyboard;
}

}  // namespace ashwicket::web
