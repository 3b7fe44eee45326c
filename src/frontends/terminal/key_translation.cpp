#include "frontends/terminal/key_translation.h"

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // keep curses' pseudo-functions (move, erase, ...) out of C++ code
#endif
#include <curses.h>

#include <string>

#include "frontends/common/cp437.h"
#include "frontends/common/pc_keyboard.h"

namespace ashwicket::terminal {

namespace {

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

// Sequences a terminal may send without its description listing them (keypad keys in
// application mode, the cursor block in either cursor mode, vt220 editing and function keys),
// with or without xterm's modifier parameter (CSI 1;5C is Ctrl+Right): curses is told of
// those the description lacks, and reads them as it reads the listed ones.
constexpr CursesCharacter kShiftThreeCharacters[] = {
    {'M', kKeyEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'},       {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'},       {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

struct SequenceKey {
  int final;  // the final byte (of SS3, or of CSI), or the ~ number
  int cursesCode;
};

// After SS3 or CSI, the latter also as CSI 1;<modifier>.
constexpr SequenceKey kCursorFinals[] = {
    {'A', KEY_UP},  {'B', KEY_DOWN}, {'C', KEY_RIGHT}, {'D', KEY_LEFT}, {'H', KEY_HOME},
    {'F', KEY_END}, {'P', KEY_F(1)}, {'Q', KEY_F(2)},  {'R', KEY_F(3)}, {'S', KEY_F(4)},
};

// CSI <number>~, also as CSI <number>;<modifier>~.
constexpr SequenceKey kTildeNumbers[] = {
    {1, KEY_HOME},  {2, KEY_IC},    {3, KEY_DC},     {4, KEY_END},    {5, KEY_PPAGE},
    {6, KEY_NPAGE}, {7, KEY_HOME},  {8, KEY_END},    {11, KEY_F(1)},  {12, KEY_F(2)},
    {13, KEY_F(3)}, {14, KEY_F(4)}, {15, KEY_F(5)},  {17, KEY_F(6)},  {18, KEY_F(7)},
    {19, KEY_F(8)}, {20, KEY_F(9)}, {21, KEY_F(10)}, {23, KEY_F(11)}, {24, KEY_F(12)},
};

// The Linux console's F1-F5: Escape [ [ A to E.
constexpr SequenceKey kLinuxFunctionFinals[] = {
    {'A', KEY_F(1)}, {'B', KEY_F(2)}, {'C', KEY_F(3)}, {'D', KEY_F(4)}, {'E', KEY_F(5)},
};

// xterm's modifier parameter: 1 plus the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8.
constexpr int kFirstModifier = 2;
constexpr int kLastModifier = 16;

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
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  std::vector<KeySequence> sequences;
  for (const CursesCharacter& key : kShiftThreeCharacters) {
    sequences.push_back({ss3 + static_cast<char>(key.cursesCode), key.character});
  }
  for (const SequenceKey& key : kCursorFinals) {
    const char final = static_cast<char>(key.final);
    sequences.push_back({ss3 + final, key.cursesCode});
    sequences.push_back({csi + final, key.cursesCode});
    for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      sequences.push_back({csi + "1;" + std::to_string(modifier) + final, key.cursesCode});
    }
  }
  for (const SequenceKey& key : kTildeNumbers) {
    const std::string number = csi + std::to_string(key.final);
    sequences.push_back({number + "~", key.cursesCode});
    for (int modifier = kFirstModifier; modifier <= kLastModifier; ++modifier) {
      sequences.push_back({number + ";" + std::to_string(modifier) + "~", key.cursesCode});
    }
  }
  for (const SequenceKey& key : kLinuxFunctionFinals) {
    sequences.push_back({csi + "[" + static_cast<char>(key.final), key.cursesCode});
  }
  sequences.push_back({csi + "Z", KEY_BTAB});  // Shift+Tab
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
    case State::ControlSequence:
      bare_ = false;
      if (code == '[' && !parameters_) {
        state_ = State::LinuxFunction;
      } else if (code == 'M' && !parameters_) {
        state_ = State::MouseReport;  // an X10 mouse report: three bytes of data follow
        remaining_ = 3;
      } else if (code >= 0x20 && code <= 0x3f) {  // parameters and intermediates
        parameters_ = true;
      } else if (code >= 0x40 && code <= 0x7e) {
        state_ = State::Ground;  // the final byte
      } else {
        Abandon(code, keys);
      }
      return;
    case State::ShiftThree:
    case State::LinuxFunction:
      bare_ = false;
      if (code >= 0x20 && code <= 0x7e) {
        state_ = State::Ground;
      } else {
        Abandon(code, keys);
      }
      return;
    case State::String:
      bare_ = false;
      if (code == '\a') state_ = State::Ground;
      if (code == kKeyEscape) state_ = State::StringEscape;
      return;
    case State::StringEscape:
      state_ = code == '\\' ? State::Ground : State::String;
      return;
    case State::MouseReport:
      if (--remaining_ == 0) state_ = State::Ground;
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
  } else if (bare_ && (state == State::ControlSequence || state == State::ShiftThree ||
                       state == State::String)) {
    keys.push_back(KeyMeaning::Of(AltWith(introducer_)));
  } else if (state == State::Utf8 && utf8_.Abandon()) {
    keys.push_back(UnlistedKey());
  }
}

void KeyTranslator::AfterEscape(int code, std::vector<KeyMeaning>& keys) {
  parameters_ = false;
  bare_ = true;
  introducer_ = static_cast<std::uint8_t>(code);
  switch (code) {
    case '[':
      state_ = State::ControlSequence;
      return;
    case 'O':
      state_ = State::ShiftThree;
      return;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':  // OSC, DCS, SOS, PM, APC
      state_ = State::String;
      return;
    case kKeyEscape:  // Escape Escape ...: Alt with a key that sends a sequence
      alt_ = true;
      return;
    default:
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
