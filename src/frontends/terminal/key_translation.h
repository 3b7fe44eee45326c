// From what curses reads on a terminal to the keys of a PC keyboard: a character of code page
// 437, or character 0 and a scan code.
//
// Every key the terminal reports is a key press: text is read as UTF-8 and becomes its code
// page 437 character, or a key without a character where the code page has none; Alt with a
// key, and a key with modifiers, is the key without a character (as on the PC, where Alt+A
// reports the A key's scan code and no character).
//
// curses reads the escape sequences of keys: those the terminal's description lists, and the
// usual ones it lacks, which the session tells it of (UnlistedKeySequences). Anything else
// beginning with Escape reaches us byte by byte; KeyTranslator reads such a sequence whole and
// drops it (mouse reports, answers to queries, keys nobody knows), so that no byte of a
// sequence is ever typed into the game. Both read one grammar of escape sequences
// (escape_grammar.h; the keys spelt in it, in unlisted_sequences.cpp). Free of curses' state,
// so the tests and the fuzz targets run it without a terminal. The pieces, one file each:
// curses_key_codes.cpp, extended_key_names.cpp, unlisted_sequences.cpp, and the translator
// (the escape-sequence filter and the UTF-8 reader) in key_translation.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "frontends/common/text/utf8_decoder.h"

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

// A key of the PC keyboard that has no match here: any key all the same, to leave a page.
KeyMeaning UnlistedKey();

// Ctrl-L: redraw everything, as in most full-screen terminal programs. Not passed to the game.
inline constexpr int kRepaintKey = 12;

struct CursesKeyName {
  int cursesCode;
  SpecialKey key;
};

// The curses codes of keys without a character, and the PC key each stands for.
std::span<const CursesKeyName> CursesSpecialKeys();

// One code from wgetch below 128 or from KEY_MIN, taken on its own (Escape is just the Escape
// key here).
KeyMeaning TranslateKey(int code);

// curses reads the modified cursor and editing keys of a terminal's extended description as
// codes above KEY_MAX, named "kUP5" (Ctrl+Up), "kDC3" (Alt+Delete) and so on: the plain key of
// such a name, or 0 for a name that is none of them.
int PlainKeyOfExtendedName(std::string_view name);

// The sequences terminals send for keys without their description listing them, and the
// curses code (or the character) each is, for curses' define_key.
struct KeySequence {
  std::string sequence;
  int cursesCode;
};
std::vector<KeySequence> UnlistedKeySequences();

// One form of the escape-sequence grammar: what follows Escape, and how it runs to its end.
struct SequenceForm;

// Feeds wgetch's codes one by one through the escape-sequence filter and the UTF-8 reader.
// Feed and EndOfInput append each key they complete to `keys`: none, one, or two when a byte
// cuts a broken character short and counts on its own as well.
class KeyTranslator {
 public:
  void Feed(int code, std::vector<KeyMeaning>& keys);
  // Nothing more is waiting. An Escape on its own was the Escape key (curses has already
  // waited its escape delay for a follower), and Escape with only a sequence's introducer was
  // Alt with that key; a sequence cut short later is dropped, a character cut short is a key.
  void EndOfInput(std::vector<KeyMeaning>& keys);
  // Inside a sequence or a character past its first byte: worth waiting a moment for the rest.
  bool MidSequence() const { return state_ != State::Ground && state_ != State::Escape; }

 private:
  enum class State {
    Ground,
    Escape,
    Sequence,      // in a sequence of one of the grammar's forms, to be dropped
    StringEscape,  // Escape inside a string: a backslash ends it
    Utf8,
  };

  void AfterEscape(int code, std::vector<KeyMeaning>& keys);
  void StartSequence(const SequenceForm& form);
  void InSequence(int code, std::vector<KeyMeaning>& keys);
  void StartCharacter(int lead, std::vector<KeyMeaning>& keys);
  void ContinueCharacter(int code, std::vector<KeyMeaning>& keys);
  KeyMeaning CharacterKey(char32_t codePoint) const;
  void Abandon(int code, std::vector<KeyMeaning>& keys);

  State state_ = State::Ground;
  bool alt_ = false;                    // Escape came first: Alt with the key
  const SequenceForm* form_ = nullptr;  // of the sequence being read
  int bodyBytes_ = 0;                   // bytes of its body read so far
  Utf8Decoder utf8_;
};

}  // namespace ashwicket::terminal
