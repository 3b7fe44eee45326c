#include "frontends/terminal/key_translation.h"

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // keep curses' pseudo-functions (move, erase, ...) out of C++ code
#endif
#include <curses.h>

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
// with or without a modifier parameter (CSI 1;5C is Ctrl+Right).
constexpr CursesCharacter kShiftThreeCharacters[] = {
    {'M', kKeyEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'},       {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'},       {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

struct SequenceKey {
  int final;  // the final byte (of SS3, or of CSI), or the ~ number
  SpecialKey key;
};

constexpr SequenceKey kCursorFinals[] = {
    {'A', SpecialKey::Up},   {'B', SpecialKey::Down}, {'C', SpecialKey::Right},
    {'D', SpecialKey::Left}, {'H', SpecialKey::Home}, {'F', SpecialKey::End},
};

constexpr SequenceKey kFunctionFinals[] = {
    {'P', SpecialKey::F1},
    {'Q', SpecialKey::F2},
    {'R', SpecialKey::F3},
    {'S', SpecialKey::F4},
};

constexpr SequenceKey kTildeNumbers[] = {
    {1, SpecialKey::Home}, {2, SpecialKey::Insert}, {3, SpecialKey::Delete},
    {4, SpecialKey::End},  {5, SpecialKey::PageUp}, {6, SpecialKey::PageDown},
    {7, SpecialKey::Home}, {8, SpecialKey::End},    {11, SpecialKey::F1},
    {12, SpecialKey::F2},  {13, SpecialKey::F3},    {14, SpecialKey::F4},
    {15, SpecialKey::F5},  {17, SpecialKey::F6},    {18, SpecialKey::F7},
    {19, SpecialKey::F8},  {20, SpecialKey::F9},    {21, SpecialKey::F10},
    {23, SpecialKey::F11}, {24, SpecialKey::F12},
};

// The Linux console's F1-F5: Escape [ [ A to E.
constexpr SequenceKey kLinuxFunctionFinals[] = {
    {'A', SpecialKey::F1}, {'B', SpecialKey::F2}, {'C', SpecialKey::F3},
    {'D', SpecialKey::F4}, {'E', SpecialKey::F5},
};

template <std::size_t N>
KeyMeaning LookUp(const SequenceKey (&table)[N], int final) {
  for (const SequenceKey& entry : table) {
    if (entry.final == final) return KeyMeaning::Of(KeyPress::Special(entry.key));
  }
  return KeyMeaning::None();
}

// Only what means something is handed on.
void Add(const KeyMeaning& meaning, std::vector<KeyMeaning>& keys) {
  if (meaning.kind != KeyMeaning::Kind::Nothing) keys.push_back(meaning);
}

KeyMeaning UnlistedKey() {
  return KeyMeaning::Of(KeyWithoutCharacter(kUnlistedKeyScanCode));
}

KeyMeaning ShiftThreeKey(int final) {
  for (const CursesCharacter& entry : kShiftThreeCharacters) {
    if (entry.cursesCode == final) return KeyMeaning::Of(KeyPress::Character(entry.character));
  }
  const KeyMeaning cursor = LookUp(kCursorFinals, final);
  return cursor.kind != KeyMeaning::Kind::Nothing ? cursor : LookUp(kFunctionFinals, final);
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
    if (entry.cursesCode == code) return KeyMeaning::Of(KeyWithoutCharacter(entry.scanCode));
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
    case State::ControlSequence:
      bare_ = false;
      if (code == '[' && length_ == 0) {
        state_ = State::LinuxFunction;
      } else if (code == 'M' && length_ == 0) {
        state_ = State::MouseReport;  // an X10 mouse report: three bytes of data follow
        remaining_ = 3;
      } else if (code >= 0x20 && code <= 0x3f) {  // parameters and intermediates
        if (length_ < kParameterRoom) parameters_[length_] = static_cast<char>(code);
        if (length_ <= kParameterRoom) ++length_;  // past the room it is too long, however long
      } else if (code >= 0x40 && code <= 0x7e) {
        Finish(ControlSequenceKey(code), keys);
      } else {
        Abandon(code, keys);
      }
      return;
    case State::ShiftThree:
      if (code >= 0x20 && code <= 0x7e) return Finish(ShiftThreeKey(code), keys);
      return Abandon(code, keys);
    case State::LinuxFunction:
      if (code >= 0x20 && code <= 0x7e) return Finish(LookUp(kLinuxFunctionFinals, code), keys);
      return Abandon(code, keys);
    case State::String:
      bare_ = false;
      if (code == '\a') return Finish(KeyMeaning::None(), keys);
      if (code == kKeyEscape) state_ = State::StringEscape;
      return;
    case State::StringEscape:
      if (code == '\\') return Finish(KeyMeaning::None(), keys);
      state_ = State::String;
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
  length_ = 0;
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

// The parameters as "first;second" numbers, both optional in the text. False if they are
// anything else (a private marker such as '<' or '?', more than two numbers, too long).
bool KeyTranslator::Parameters(int& first, int& second) const {
  if (length_ > kParameterRoom) return false;
  int* number = &first;
  first = second = -1;
  for (std::size_t i = 0; i < length_; ++i) {
    const char ch = parameters_[i];
    if (ch == ';' && number == &first) {
      number = &second;
    } else if (ch >= '0' && ch <= '9') {
      *number = (*number < 0 ? 0 : *number * 10) + (ch - '0');
    } else {
      return false;
    }
  }
  return true;
}

KeyMeaning KeyTranslator::ControlSequenceKey(int final) const {
  int first = -1;
  int second = -1;
  if (!Parameters(first, second)) return KeyMeaning::None();
  if (final == '~') return LookUp(kTildeNumbers, first);
  if (length_ == 0 && final == 'Z') return KeyMeaning::Of(KeyWithoutCharacter(0x0F));  // Shift+Tab
  // Without parameters, or 1 and a modifier (xterm's Ctrl+Right is CSI 1;5C).
  if (length_ != 0 && (first != 1 || second < 0)) return KeyMeaning::None();
  const KeyMeaning cursor = LookUp(kCursorFinals, final);
  if (cursor.kind != KeyMeaning::Kind::Nothing || length_ == 0) return cursor;
  return LookUp(kFunctionFinals, final);
}

void KeyTranslator::Finish(KeyMeaning meaning, std::vector<KeyMeaning>& keys) {
  state_ = State::Ground;
  Add(meaning, keys);
}

// A byte that cannot be part of the sequence ends it and counts on its own.
void KeyTranslator::Abandon(int code, std::vector<KeyMeaning>& keys) {
  state_ = State::Ground;
  Feed(code, keys);
}

}  // namespace ashwicket::terminal
