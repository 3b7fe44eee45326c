// The key translator: the escape-sequence filter and the UTF-8 reader over wgetch's codes.
#include "frontends/terminal/key_translation.h"

#include <curses.h>

#include <string>

#include "frontends/common/pc_screen/pc_keyboard.h"
#include "frontends/common/text/cp437.h"
#include "frontends/terminal/escape_grammar.h"

namespace ashwicket::terminal {

namespace {

using Body = SequenceForm::Body;

// Only what means something is handed on.
void Add(const KeyMeaning& meaning, std::vector<KeyMeaning>& keys) {
  if (meaning.kind != KeyMeaning::Kind::Nothing) keys.push_back(meaning);
}

}  // namespace

void KeyTranslator::Feed(int code, std::vector<KeyMeaning>& keys) {
  switch (state_) {
    case State::Ground:
      if (code == kKeyEscape) {
        state_ = State::Escape;
        alt_ = false;
      } else if (code >= 0x80 && code <= 0xff) {
        alt_ = false;  // an Alt that came before some earlier key is not this character's
        StartCharacter(code, keys);
      } else {
        Add(TranslateKey(code), keys);
      }
      return;
    case State::Escape:
      AfterEscape(code, keys);
      return;
    // What curses hands over byte by byte after Escape is a sequence it does not know: read
    // to its end and dropped.
    case State::Sequence:
      InSequence(code, keys);
      return;
    case State::StringEscape:
      state_ = code == '\\' ? State::Ground : State::Sequence;
      return;
    case State::Utf8:
      ContinueCharacter(code, keys);
      return;
  }
}

void KeyTranslator::EndOfInput(std::vector<KeyMeaning>& keys) {
  const State state = state_;
  state_ = State::Ground;
  if (state == State::Escape) {
    keys.push_back(KeyMeaning::Of(KeyPress::Character(kKeyEscape)));
  } else if (state == State::Sequence && bodyBytes_ == 0 && form_->introducer.size() == 1) {
    // Escape and a sequence's first byte, and nothing after: Alt with that key.
    keys.push_back(KeyMeaning::Of(AltWith(static_cast<std::uint8_t>(form_->introducer[0]))));
  } else if (state == State::Utf8 && utf8_.Abandon()) {
    keys.push_back(UnlistedKey());
  }
}

void KeyTranslator::AfterEscape(int code, std::vector<KeyMeaning>& keys) {
  if (code >= 0 && code <= 0x7f) {
    const char byte = static_cast<char>(code);
    if (const SequenceForm* form = FormIntroducedBy(std::string_view(&byte, 1))) {
      StartSequence(*form);
      return;
    }
  }
  if (code == kKeyEscape) {  // Escape Escape ...: Alt with a key that sends a sequence
    alt_ = true;
    return;
  }
  state_ = State::Ground;
  if (code >= 0x80 && code <= 0xff) {
    alt_ = true;
    StartCharacter(code, keys);
  } else if (code >= KEY_MIN) {
    Add(TranslateKey(code), keys);  // Escape before a key curses did name: the key stands
  } else {
    keys.push_back(KeyMeaning::Of(AltWith(static_cast<std::uint8_t>(code))));
  }
}

void KeyTranslator::StartSequence(const SequenceForm& form) {
  state_ = State::Sequence;
  form_ = &form;
  bodyBytes_ = 0;
}

void KeyTranslator::InSequence(int code, std::vector<KeyMeaning>& keys) {
  if (bodyBytes_ == 0 && code >= 0 && code <= 0x7f) {
    const std::string longer = std::string(form_->introducer) + static_cast<char>(code);
    if (const SequenceForm* form = FormIntroducedBy(longer)) {
      StartSequence(*form);
      return;
    }
  }
  ++bodyBytes_;
  switch (form_->body) {
    case Body::Final:
      if (code >= 0x20 && code <= 0x7e) {
        state_ = State::Ground;
      } else {
        Abandon(code, keys);
      }
      return;
    case Body::ControlSequence:
      if (code >= 0x40 && code <= 0x7e) {
        state_ = State::Ground;
      } else if (code < 0x20 || code > 0x3f) {
        Abandon(code, keys);
      }  // parameters and intermediates go on
      return;
    case Body::MouseData:
      if (bodyBytes_ == 3) state_ = State::Ground;
      return;
    case Body::String:
      if (code == '\a') state_ = State::Ground;
      if (code == kKeyEscape) state_ = State::StringEscape;
      return;
  }
}

// The first byte of a UTF-8 character; a byte that cannot begin one is a key of its own.
void KeyTranslator::StartCharacter(int lead, std::vector<KeyMeaning>& keys) {
  state_ = State::Ground;
  const Utf8Decoder::Step step = utf8_.Feed(static_cast<std::uint8_t>(lead));
  if (step.outcome == Utf8Decoder::Outcome::More) {
    state_ = State::Utf8;
  } else {
    keys.push_back(UnlistedKey());  // a stray continuation byte, or no lead byte at all
  }
}

void KeyTranslator::ContinueCharacter(int code, std::vector<KeyMeaning>& keys) {
  state_ = State::Ground;
  // A key curses named cannot be part of a character: it cuts it short.
  const Utf8Decoder::Step step = code >= 0 && code <= 0xff
                                     ? utf8_.Feed(static_cast<std::uint8_t>(code))
                                     : Utf8Decoder::Step{Utf8Decoder::Outcome::CutShort, 0};
  switch (step.outcome) {
    case Utf8Decoder::Outcome::More:
      state_ = State::Utf8;
      return;
    case Utf8Decoder::Outcome::Character:
      keys.push_back(CharacterKey(step.codePoint));
      return;
    case Utf8Decoder::Outcome::Invalid:
      keys.push_back(UnlistedKey());
      return;
    case Utf8Decoder::Outcome::CutShort:
      // Cut short: it was a key all the same (a terminal that does not send UTF-8, say).
      utf8_.Abandon();
      keys.push_back(UnlistedKey());
      Feed(code, keys);
      return;
  }
}

KeyMeaning KeyTranslator::CharacterKey(char32_t codePoint) const {
  if (alt_) return UnlistedKey();
  const auto character = Cp437FromUnicode(codePoint);
  return character ? KeyMeaning::Of(KeyPress::Character(*character)) : UnlistedKey();
}

// A byte that cannot be part of the sequence ends it and counts on its own.
void KeyTranslator::Abandon(int code, std::vector<KeyMeaning>& keys) {
  state_ = State::Ground;
  Feed(code, keys);
}

}  // namespace ashwicket::terminal
