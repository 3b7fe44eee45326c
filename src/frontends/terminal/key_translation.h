// From what curses reads on a terminal to the keys of a PC keyboard: a character of code page
// 437, or character 0 and a scan code. Pure and header-only (only curses' KEY_* numbers are
// used), so the tests can check the table without a terminal.
//
// Every key the terminal reports is a key press: text is read as UTF-8 and becomes its code
// page 437 character, or a key without a character where the code page has none; Alt with a
// key, and a key with modifiers, is the key without a character (as on the PC, where Alt+A
// reports the A key's scan code and no character).
//
// curses names the escape sequences that the terminal's description lists. Anything else
// beginning with Escape reaches us byte by byte; KeyTranslator reads such a sequence whole,
// makes the usual ones into their keys and drops the rest (mouse reports, answers to queries),
// so that no byte of a sequence is ever typed into the game.
#pragma once

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // keep curses' pseudo-functions (move, erase, ...) out of C++ code
#endif
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/keys.h"
#include "frontends/common/cp437.h"
#include "frontends/common/pc_keyboard.h"

namespace ashwicket::terminal {

// What one code read from curses means.
struct KeyMeaning {
  enum class Kind { Nothing, Key, Repaint };
  Kind kind = Kind::Nothing;
  KeyPress press{};

  static constexpr KeyMeaning None() { return {}; }
  static constexpr KeyMeaning Of(KeyPress press) { return {Kind::Key, press}; }
  static constexpr KeyMeaning RepaintScreen() { return {Kind::Repaint, {}}; }
  friend constexpr bool operator==(const KeyMeaning& a, const KeyMeaning& b) {
    return a.kind == b.kind && a.press.character == b.press.character &&
           a.press.scanCode == b.press.scanCode && a.press.code == b.press.code;
  }
};

// Ctrl-L: redraw everything, as in most full-screen terminal programs. Not passed to the game.
inline constexpr int kRepaintKey = 12;

struct CursesKeyName {
  int cursesCode;
  SpecialKey key;
};

// Keys without a character. The keypad's corner keys count as their cursor-block twins, some
// terminals send Find/Select for Home/End, and a shifted key is the key itself.
inline constexpr CursesKeyName kSpecialKeys[] = {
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
inline constexpr CursesScanCode kOtherPcKeys[] = {
    {KEY_BTAB, 0x0F},  // Shift+Tab: the Tab key
    {KEY_B2, 0x4C},    // the keypad's centre key
};

struct CursesCharacter {
  int cursesCode;
  std::uint8_t character;
};

// Codes that stand for a character other than themselves.
inline constexpr CursesCharacter kCharacterKeys[] = {
    {'\r', kKeyEnter},     {'\n', kKeyEnter},     {KEY_ENTER, kKeyEnter},
    {0x7f, kKeyBackspace}, {'\b', kKeyBackspace}, {KEY_BACKSPACE, kKeyBackspace},
};

constexpr KeyMeaning UnlistedKey() {
  return KeyMeaning::Of(KeyPress::Special(kUnlistedKeyScanCode));
}

// One code from wgetch below 128 or from KEY_MIN, taken on its own (Escape is just the Escape
// key here).
constexpr KeyMeaning TranslateKey(int code) {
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

struct ExtendedKeyName {
  std::string_view prefix;
  int cursesCode;
};

// curses reads the modified cursor and editing keys of a terminal's extended description as
// codes above KEY_MAX, named "kUP5" (Ctrl+Up), "kDC3" (Alt+Delete) and so on.
inline constexpr ExtendedKeyName kExtendedKeyNames[] = {
    {"kUP", KEY_UP},     {"kDN", KEY_DOWN},   {"kLFT", KEY_LEFT}, {"kRIT", KEY_RIGHT},
    {"kHOM", KEY_HOME},  {"kEND", KEY_END},   {"kIC", KEY_IC},    {"kDC", KEY_DC},
    {"kNXT", KEY_NPAGE}, {"kPRV", KEY_PPAGE},
};

// The plain key of an extended key's name, or 0 for a name that is none of them.
constexpr int PlainKeyOfExtendedName(std::string_view name) {
  for (const ExtendedKeyName& entry : kExtendedKeyNames) {
    if (!name.starts_with(entry.prefix)) continue;
    const std::string_view modifier = name.substr(entry.prefix.size());
    if (modifier.find_first_not_of("0123456789") == std::string_view::npos) {
      return entry.cursesCode;
    }
  }
  return 0;
}

// Sequences a terminal may send without its description listing them (keypad keys in
// application mode, the cursor block in either cursor mode, vt220 editing and function keys),
// with or without a modifier parameter (CSI 1;5C is Ctrl+Right).
inline constexpr CursesCharacter kShiftThreeCharacters[] = {
    {'M', kKeyEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'},       {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'},       {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'X', '='},
};

struct SequenceKey {
  int final;  // the final byte (of SS3, or of CSI), or the ~ number
  SpecialKey key;
};

inline constexpr SequenceKey kCursorFinals[] = {
    {'A', SpecialKey::Up},   {'B', SpecialKey::Down}, {'C', SpecialKey::Right},
    {'D', SpecialKey::Left}, {'H', SpecialKey::Home}, {'F', SpecialKey::End},
};

inline constexpr SequenceKey kFunctionFinals[] = {
    {'P', SpecialKey::F1},
    {'Q', SpecialKey::F2},
    {'R', SpecialKey::F3},
    {'S', SpecialKey::F4},
};

inline constexpr SequenceKey kTildeNumbers[] = {
    {1, SpecialKey::Home}, {2, SpecialKey::Insert}, {3, SpecialKey::Delete},
    {4, SpecialKey::End},  {5, SpecialKey::PageUp}, {6, SpecialKey::PageDown},
    {7, SpecialKey::Home}, {8, SpecialKey::End},    {11, SpecialKey::F1},
    {12, SpecialKey::F2},  {13, SpecialKey::F3},    {14, SpecialKey::F4},
    {15, SpecialKey::F5},  {17, SpecialKey::F6},    {18, SpecialKey::F7},
    {19, SpecialKey::F8},  {20, SpecialKey::F9},    {21, SpecialKey::F10},
    {23, SpecialKey::F11}, {24, SpecialKey::F12},
};

// The Linux console's F1-F5: Escape [ [ A to E.
inline constexpr SequenceKey kLinuxFunctionFinals[] = {
    {'A', SpecialKey::F1}, {'B', SpecialKey::F2}, {'C', SpecialKey::F3},
    {'D', SpecialKey::F4}, {'E', SpecialKey::F5},
};

template <std::size_t N>
constexpr KeyMeaning LookUp(const SequenceKey (&table)[N], int final) {
  for (const SequenceKey& entry : table) {
    if (entry.final == final) return KeyMeaning::Of(KeyPress::Special(entry.key));
  }
  return KeyMeaning::None();
}

// Feeds wgetch's codes one by one through the escape-sequence and UTF-8 reader. Feed and
// EndOfInput hand each key they complete to emit(KeyMeaning): none, one, or two when a byte
// cuts a broken character short and counts on its own as well.
class KeyTranslator {
 public:
  template <class Emit>
  void Feed(int code, Emit&& emit) {
    switch (state_) {
      case State::Ground:
        if (code == kKeyEscape) {
          state_ = State::Escape;
          alt_ = false;
        } else if (code >= 0x80 && code <= 0xff) {
          StartCharacter(code, emit);
        } else {
          emit(TranslateKey(code));
        }
        return;
      case State::Escape:
        AfterEscape(code, emit);
        return;
      case State::ControlSequence:
        bare_ = false;
        if (code == '[' && length_ == 0) {
          state_ = State::LinuxFunction;
        } else if (code == 'M' && length_ == 0) {
          state_ = State::MouseReport;  // an X10 mouse report: three bytes of data follow
          remaining_ = 3;
        } else if (code >= 0x20 && code <= 0x3f) {  // parameters and intermediates
          if (length_ < sizeof parameters_) parameters_[length_] = static_cast<char>(code);
          ++length_;
        } else if (code >= 0x40 && code <= 0x7e) {
          Finish(ControlSequenceKey(code), emit);
        } else {
          Abandon(code, emit);
        }
        return;
      case State::ShiftThree:
        if (code >= 0x20 && code <= 0x7e) return Finish(ShiftThreeKey(code), emit);
        return Abandon(code, emit);
      case State::LinuxFunction:
        if (code >= 0x20 && code <= 0x7e) return Finish(LookUp(kLinuxFunctionFinals, code), emit);
        return Abandon(code, emit);
      case State::String:
        bare_ = false;
        if (code == '\a') return Finish(KeyMeaning::None(), emit);
        if (code == kKeyEscape) state_ = State::StringEscape;
        return;
      case State::StringEscape:
        if (code == '\\') return Finish(KeyMeaning::None(), emit);
        state_ = State::String;
        return;
      case State::MouseReport:
        if (--remaining_ == 0) state_ = State::Ground;
        return;
      case State::Utf8:
        if (code >= 0x80 && code <= 0xbf) {
          codePoint_ = codePoint_ << 6 | static_cast<char32_t>(code & 0x3f);
          if (--remaining_ == 0) {
            state_ = State::Ground;
            emit(CharacterKey());
          }
          return;
        }
        // Cut short: it was a key all the same (a terminal that does not send UTF-8, say).
        state_ = State::Ground;
        emit(UnlistedKey());
        Feed(code, emit);
        return;
    }
  }

  // Nothing more is waiting. An Escape on its own was the Escape key (curses has already
  // waited its escape delay for a follower), and Escape with only a sequence's introducer was
  // Alt with that key; a sequence cut short later is dropped, a character cut short is a key.
  template <class Emit>
  void EndOfInput(Emit&& emit) {
    const State state = state_;
    state_ = State::Ground;
    if (state == State::Escape) {
      emit(KeyMeaning::Of(KeyPress::Character(kKeyEscape)));
    } else if (bare_ && (state == State::ControlSequence || state == State::ShiftThree ||
                         state == State::String)) {
      emit(KeyMeaning::Of(AltWith(introducer_)));
    } else if (state == State::Utf8) {
      emit(UnlistedKey());
    }
  }

  // Inside a sequence or a character past its first byte: worth waiting a moment for the rest.
  bool MidSequence() const { return state_ != State::Ground && state_ != State::Escape; }

 private:
  enum class State {
    Ground,
    Escape,
    ControlSequence,
    ShiftThree,
    LinuxFunction,
    String,
    StringEscape,
    MouseReport,
    Utf8,
  };

  template <class Emit>
  void AfterEscape(int code, Emit&& emit) {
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
          StartCharacter(code, emit);
        } else if (code >= KEY_MIN) {
          emit(TranslateKey(code));  // Escape before a key curses did name: the key stands
        } else {
          emit(KeyMeaning::Of(AltWith(static_cast<std::uint8_t>(code))));
        }
    }
  }

  // The first byte of a UTF-8 character; a byte that cannot begin one is a key of its own.
  template <class Emit>
  void StartCharacter(int lead, Emit&& emit) {
    if (lead >= 0xc2 && lead <= 0xdf) {
      remaining_ = 1;
      codePoint_ = static_cast<char32_t>(lead & 0x1f);
    } else if (lead >= 0xe0 && lead <= 0xef) {
      remaining_ = 2;
      codePoint_ = static_cast<char32_t>(lead & 0x0f);
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      remaining_ = 3;
      codePoint_ = static_cast<char32_t>(lead & 0x07);
    } else {
      emit(UnlistedKey());
      return;
    }
    length_ = remaining_ + 1;  // the character's length in bytes, to refuse overlong forms
    state_ = State::Utf8;
  }

  KeyMeaning CharacterKey() const {
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = codePoint_ >= kShortest[length_] && codePoint_ <= 0x10ffff &&
                       (codePoint_ < 0xd800 || codePoint_ > 0xdfff);
    if (!valid || alt_) return UnlistedKey();
    const auto character = Cp437FromUnicode(codePoint_);
    return character ? KeyMeaning::Of(KeyPress::Character(*character)) : UnlistedKey();
  }

  // The parameters as "first;second" numbers, both optional in the text. False if they are
  // anything else (a private marker such as '<' or '?', more than two numbers, too long).
  bool Parameters(int& first, int& second) const {
    if (length_ > sizeof parameters_) return false;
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

  KeyMeaning ControlSequenceKey(int final) const {
    int first = -1;
    int second = -1;
    if (!Parameters(first, second)) return KeyMeaning::None();
    if (final == '~') return LookUp(kTildeNumbers, first);
    if (length_ == 0 && final == 'Z')
      return KeyMeaning::Of(KeyPress::Special(0x0F));  // Shift+Tab
    // Without parameters, or 1 and a modifier (xterm's Ctrl+Right is CSI 1;5C).
    if (length_ != 0 && (first != 1 || second < 0)) return KeyMeaning::None();
    const KeyMeaning cursor = LookUp(kCursorFinals, final);
    if (cursor.kind != KeyMeaning::Kind::Nothing || length_ == 0) return cursor;
    return LookUp(kFunctionFinals, final);
  }

  static KeyMeaning ShiftThreeKey(int final) {
    for (const CursesCharacter& entry : kShiftThreeCharacters) {
      if (entry.cursesCode == final) return KeyMeaning::Of(KeyPress::Character(entry.character));
    }
    const KeyMeaning cursor = LookUp(kCursorFinals, final);
    return cursor.kind != KeyMeaning::Kind::Nothing ? cursor : LookUp(kFunctionFinals, final);
  }

  template <class Emit>
  void Finish(KeyMeaning meaning, Emit&& emit) {
    state_ = State::Ground;
    emit(meaning);
  }

  // A byte that cannot be part of the sequence ends it and counts on its own.
  template <class Emit>
  void Abandon(int code, Emit&& emit) {
    state_ = State::Ground;
    Feed(code, emit);
  }

  State state_ = State::Ground;
  bool alt_ = false;   // Escape came first: Alt with the key
  bool bare_ = false;  // nothing has followed the sequence's introducer yet
  std::uint8_t introducer_ = 0;
  char parameters_[8] = {};
  std::size_t length_ = 0;  // parameter and intermediate bytes seen; a character's byte count
  int remaining_ = 0;       // bytes still to come of a mouse report or a character
  char32_t codePoint_ = 0;
};

}  // namespace ashwicket::terminal
