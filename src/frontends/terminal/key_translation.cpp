#include "frontends/terminal/key_translation.h"

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // keep curses' pseudo-functions (move, erase, ...) out of C++ code
#endif
#include <curses.h>

#include <string>

#include "frontends/common/cp437.h"
#include "frontends/common/pc_keyboard.h"

namespace ashwicket::terminal {

// The grammar of what a terminal sends after Escape, once: each form's introducer (the bytes
// after Escape) and how its body runs on to the end. The filter reads any sequence of these
// forms whole; the keys some terminals send unlisted are spelt in them for curses' define_key.
struct SequenceForm {
  enum class Body {
    Final,            // one byte 0x20-0x7E ends it
    ControlSequence,  // parameter and intermediate bytes 0x20-0x3F, then a final byte 0x40-0x7E
    MouseData,        // three bytes of any value
    String,           // anything up to BEL, or to Escape and a backslash (ST)
  };
  std::string_view introducer;
  Body body;
  unsigned bit;  // names the form in SequenceKey::forms; 0: no key comes in it
};

namespace {

using Body = SequenceForm::Body;

enum FormBit : unsigned {
  kCsi = 1,          // control sequence
  kSs3 = 2,          // single shift three
  kLinuxConsole = 4  // the Linux console's F1-F5
};

// A longer introducer wins while the body has not begun: Escape [ [ and Escape [ M are forms
// of their own, not control sequences with a final byte of [ or M.
constexpr SequenceForm kForms[] = {
    {"[", Body::ControlSequence, kCsi},
    {"O", Body::Final, kSs3},
    {"[[", Body::Final, kLinuxConsole},
    {"[M", Body::MouseData, 0},  // an X10 mouse report
    {"]", Body::String, 0},      // OSC
    {"P", Body::String, 0},      // DCS
    {"X", Body::String, 0},      // SOS
    {"^", Body::String, 0},      // PM
    {"_", Body::String, 0},      // APC
};

// Keys without a character. The keypad's corner keys count as their cursor-block twins, some
// terminals send Find/Select for Home/End, and a shifted key is the key itself.
constexpr CursesKeyName kSpecialKeys[] = {
    {KEY_UP, SpecialKey::Up},
    {KEY_SR, SpecialKey::Up},
    {KEY_DOWN, SpecialKey::Down},
    {KEY_SF, SpecialKey::Down},
    {KEY_LEFT, SpecialKey::Left},
    {KEY_SLEFT, SpecialKey::Left},
    {KEY_RIGHT, SpecialKey::Right},
    {KEY_SRIGHT, SpecialKey::Right},
    {KEY_HOME, SpecialKey::Home},
    {KEY_A1, SpecialKey::Home},
    {KEY_FIND, SpecialKey::Home},
    {KEY_SHOME, SpecialKey::Home},
    {KEY_END, SpecialKey::End},
    {KEY_C1, SpecialKey::End},
    {KEY_SELECT, SpecialKey::End},
    {KEY_SEND, SpecialKey::End},
    {KEY_PPAGE, SpecialKey::PageUp},
    {KEY_A3, SpecialKey::PageUp},
    {KEY_SPREVIOUS, SpecialKey::PageUp},
    {KEY_NPAGE, SpecialKey::PageDown},
    {KEY_C3, SpecialKey::PageDown},
    {KEY_SNEXT, SpecialKey::PageDown},
    {KEY_IC, SpecialKey::Insert},
    {KEY_SIC, SpecialKey::Insert},
    {KEY_DC, SpecialKey::Delete},
    {KEY_SDC, SpecialKey::Delete},
    {KEY_F(1), SpecialKey::F1},
    {KEY_F(2), SpecialKey::F2},
    {KEY_F(3), SpecialKey::F3},
    {KEY_F(4), SpecialKey::F4},
    {KEY_F(5), SpecialKey::F5},
    {KEY_F(6), SpecialKey::F6},
    {KEY_F(7), SpecialKey::F7},
    {KEY_F(8), SpecialKey::F8},
    {KEY_F(9), SpecialKey::F9},
    {KEY_F(10), SpecialKey::F10},
    {KEY_F(11), SpecialKey::F11},
    {KEY_F(12), SpecialKey::F12},
};

struct CursesScanCode {
  int cursesCode;
  std::uint8_t scanCode;
};

// Other keys of the PC keyboard that type no character here.
constexpr CursesScanCode kOtherPcKeys[] = {
    {KEY_BTAB, 0x0F},  // Shift+Tab: the Tab key
    {KEY_B2, 0x4C},    // the keypad's centre key
};

struct CursesCharacter {
  int cursesCode;
  std::uint8_t character;
};

// Codes that stand for a character other than themselves.
constexpr CursesCharacter kCharacterKeys[] = {
    {'\r', kKeyEnter},     {'\n', kKeyEnter},     {KEY_ENTER, kKeyEnter},
    {0x7f, kKeyBackspace}, {'\b', kKeyBackspace}, {KEY_BACKSPACE, kKeyBackspace},
};

struct ExtendedKeyName {
  std::string_view prefix;
  int cursesCode;
};

constexpr ExtendedKeyName kExtendedKeyNames[] = {
    {"kUP", KEY_UP},     {"kDN", KEY_DOWN},   {"kLFT", KEY_LEFT}, {"kRIT", KEY_RIGHT},
    {"kHOM", KEY_HOME},  {"kEND", KEY_END},   {"kIC", KEY_IC},    {"kDC", KEY_DC},
    {"kNXT", KEY_NPAGE}, {"kPRV", KEY_PPAGE},
};

struct SequenceKey {
  unsigned forms;              // the forms it is sent in
  std::string_view parameter;  // before the final byte: empty, or the number of CSI 3~
  char final;
  int cursesCode;  // or, for the keypad's characters, the character
  bool modifiers;  // also with xterm's modifier parameter where the form takes parameters
};

// Keys a terminal may send without its description listing them (keypad keys in application
// mode, the cursor block in either cursor mode, vt220 editing and function keys), with or
// without xterm's modifier parameter (CSI 1;5C is Ctrl+Right): curses is told of those the
// description lacks, and reads them as it reads the listed ones.
constexpr SequenceKey kUnlistedKeys[] = {
    {kSs3, "", 'M', kKeyEnter, false},
    {kSs3, "", 'j', '*', false},
    {kSs3, "", 'k', '+', false},
    {kSs3, "", 'l', ',', false},
    {kSs3, "", 'm', '-', false},
    {kSs3, "", 'n', '.', false},
    {kSs3, "", 'o', '/', false},
    {kSs3, "", 'p', '0', false},
    {kSs3, "", 'q', '1', false},
    {kSs3, "", 'r', '2', false},
    {kSs3, "", 's', '3', false},
    {kSs3, "", 't', '4', false},
    {kSs3, "", 'u', '5', false},
    {kSs3, "", 'v', '6', false},
    {kSs3, "", 'w', '7', false},
    {kSs3, "", 'x', '8', false},
    {kSs3, "", 'y', '9', false},
    {kSs3, "", 'X', '=', false},
    {kSs3 | kCsi, "", 'A', KEY_UP, true},
    {kSs3 | kCsi, "", 'B', KEY_DOWN, true},
    {kSs3 | kCsi, "", 'C', KEY_RIGHT, true},
    {kSs3 | kCsi, "", 'D', KEY_LEFT, true},
    {kSs3 | kCsi, "", 'H', KEY_HOME, true},
    {kSs3 | kCsi, "", 'F', KEY_END, true},
    {kSs3 | kCsi, "", 'P', KEY_F(1), true},
    {kSs3 | kCsi, "", 'Q', KEY_F(2), true},
    {kSs3 | kCsi, "", 'R', KEY_F(3), true},
    {kSs3 | kCsi, "", 'S', KEY_F(4), true},
    {kCsi, "1", '~', KEY_HOME, true},
    {kCsi, "2", '~', KEY_IC, true},
    {kCsi, "3", '~', KEY_DC, true},
    {kCsi, "4", '~', KEY_END, true},
    {kCsi, "5", '~', KEY_PPAGE, true},
    {kCsi, "6", '~', KEY_NPAGE, true},
    {kCsi, "7", '~', KEY_HOME, true},
    {kCsi, "8", '~', KEY_END, true},
    {kCsi, "11", '~', KEY_F(1), true},
    {kCsi, "12", '~', KEY_F(2), true},
    {kCsi, "13", '~', KEY_F(3), true},
    {kCsi, "14", '~', KEY_F(4), true},
    {kCsi, "15", '~', KEY_F(5), true},
    {kCsi, "17", '~', KEY_F(6), true},
    {kCsi, "18", '~', KEY_F(7), true},
    {kCsi, "19", '~', KEY_F(8), true},
    {kCsi, "20", '~', KEY_F(9), true},
    {kCsi, "21", '~', KEY_F(10), true},
    {kCsi, "23", '~', KEY_F(11), true},
    {kCsi, "24", '~', KEY_F(12), true},
    {kCsi, "", 'Z', KEY_BTAB, false},  // Shift+Tab
    {kLinuxConsole, "", 'A', KEY_F(1), false},
    {kLinuxConsole, "", 'B', KEY_F(2), false},
    {kLinuxConsole, "", 'C', KEY_F(3), false},
    {kLinuxConsole, "", 'D', KEY_F(4), false},
    {kLinuxConsole, "", 'E', KEY_F(5), false},
};

// xterm's modifier parameter: 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8.
constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 16;

// The form whose introducer is exactly these bytes, if any.
const SequenceForm* FormIntroducedBy(std::string_view introducer) {
  for (const SequenceForm& form : kForms) {
    if (form.introducer == introducer) return &form;
  }
  return nullptr;
}

// Only what means something is handed on.
void Add(const KeyMeaning& meaning, std::vector<KeyMeaning>& keys) {
  if (meaning.kind != KeyMeaning::Kind::Nothing) keys.push_back(meaning);
}

KeyMeaning UnlistedKey() {
  return KeyMeaning::Of(KeyPress::Special(kUnlistedKeyScanCode));
}

}  // namespace

std::span<const CursesKeyName> CursesSpecialKeys() {
  return kSpecialKeys;
}

KeyMeaning TranslateKey(int code) {
  for (const CursesCharacter& entry : kCharacterKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Character(entry.character));
  }
  for (const CursesKeyName& entry : kSpecialKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Special(entry.key));
  }
  for (const CursesScanCode& entry : kOtherPcKeys) {
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyPress::Special(entry.scanCode));
  }
  if (code == kRepaintKey) return KeyMeaning::RepaintScreen();
  // Character 0 would read as the start of a key without a character: Ctrl-@ is the 2 key.
  if (code == 0) return KeyMeaning::Of(AltWith(0));
  if (code >= 1 && code <= 126) {
    return KeyMeaning::Of(KeyPress::Character(static_cast<std::uint8_t>(code)));
  }
  // Not keys: nothing read, a new terminal size, a mouse report curses took apart.
  if (code == ERR || code == KEY_RESIZE || code == KEY_MOUSE) return KeyMeaning::None();
  return UnlistedKey();  // F13 and up, Help, Print, ... and keys curses has no name for
}

int PlainKeyOfExtendedName(std::string_view name) {
  for (const ExtendedKeyName& entry : kExtendedKeyNames) {
    if (!name.starts_with(entry.prefix)) continue;
    const std::string_view modifier = name.substr(entry.prefix.size());
    if (modifier.find_first_not_of("0123456789") == std::string_view::npos) {
      return entry.cursesCode;
    }
  }
  return 0;
}

std::vector<KeySequence> UnlistedKeySequences() {
  std::vector<KeySequence> sequences;
  for (const SequenceKey& key : kUnlistedKeys) {
    for (const SequenceForm& form : kForms) {
      if ((key.forms & form.bit) == 0) continue;
      // Built in steps: GCC 12 at -O3 takes "literal" + std::string&& for an overlapping copy
      // (a false -Wrestrict).
      std::string start(1, '\x1b');
      start += form.introducer;
      sequences.push_back({start + std::string(key.parameter) + key.final, key.cursesCode});
      if (!key.modifiers || form.body != Body::ControlSequence) continue;
      const std::string number = key.parameter.empty() ? "1" : std::string(key.parameter);
      for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
        sequences.push_back(
            {start + number + ";" + std::to_string(modifier) + key.final, key.cursesCode});
      }
    }
  }
  return sequences;
}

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
