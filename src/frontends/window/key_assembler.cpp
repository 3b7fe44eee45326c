#include "frontends/window/key_assembler.h"

#include <cstdint>

#include "frontends/common/pc_screen/pc_keyboard.h"
#include "frontends/common/text/cp437_text.h"
#include "frontends/window/key_translation.h"

namespace ashwicket::window {

KeyAssembler::Command KeyAssembler::KeyDown(SDL_Keycode key, SDL_Scancode scancode,
                                            Uint16 modifiers, bool repeat, KeyQueues& queues) {
  awaitingText_.reset();
  droppingText_.reset();
  const KeyDownMeaning meaning = TranslateKeyDown(key, modifiers);
  switch (meaning.kind) {
    case KeyDownMeaning::Kind::kIgnore:
      return Command::kNone;
    case KeyDownMeaning::Kind::kPress:
      Press(scancode, meaning.press, queues);
      return Command::kNone;
    case KeyDownMeaning::Kind::kPressInsteadOfText:
      Press(scancode, meaning.press, queues);
      droppingText_ = scancode;
      return Command::kNone;
    case KeyDownMeaning::Kind::kAwaitText:
      awaitingText_ = scancode;
      return Command::kNone;
    case KeyDownMeaning::Kind::kToggleFullscreen:
      return repeat ? Command::kNone : Command::kToggleFullscreen;
    case KeyDownMeaning::Kind::kCloseWindow:
      return repeat ? Command::kNone : Command::kCloseWindow;
    case KeyDownMeaning::Kind::kScreenshot:
      return repeat ? Command::kNone : Command::kScreenshot;
  }
  return Command::kNone;
}

void KeyAssembler::Text(std::string_view utf8, KeyQueues& queues) {
  if (droppingText_) {
    droppingText_.reset();
    return;
  }
  const std::string characters = TextToCp437(utf8);
  if (characters.empty() && awaitingText_) {
    // Text the screen cannot show (a euro sign, an emoji) still came from a key: a key without
    // a character, so that "any key" means any key.
    Press(*awaitingText_, KeyPress::Special(kUnlistedKeyScanCode), queues);
    awaitingText_.reset();
    return;
  }
  for (const char ch : characters) {
    const auto press = KeyPress::Character(static_cast<std::uint8_t>(ch));
    if (awaitingText_) {
      Press(*awaitingText_, press, queues);
      awaitingText_.reset();
    } else {
      // Text with no key of its own (an input method, the rest of a composed sequence): a
      // press and its release at once.
      queues.Press(press);
      ++delivered_;
      queues.Release(press.code);
      ++delivered_;
    }
  }
  awaitingText_.reset();
}

void KeyAssembler::Press(SDL_Scancode scancode, const KeyPress& press, KeyQueues& queues) {
  // A key held down repeats; with a modifier pressed meanwhile it may repeat as another key
  // (Alt with it, its capital): the key it was goes up first, or it would never go up.
  const auto it = held_.find(scancode);
  if (it != held_.end() && it->second != press.code) {
    queues.Release(it->second);
    ++delivered_;
  }
  queues.Press(press);
  ++delivered_;
  held_[scancode] = press.code;
}

void KeyAssembler::KeyUp(SDL_Scancode scancode, KeyQueues& queues) {
  if (awaitingText_ == scancode) awaitingText_.reset();
  if (droppingText_ == scancode) droppingText_.reset();
  const auto it = held_.find(scancode);
  if (it == held_.end()) return;
  queues.Release(it->second);
  ++delivered_;
  held_.erase(it);
}

}  // namespace ashwicket::window
