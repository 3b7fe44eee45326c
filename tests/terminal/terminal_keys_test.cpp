// The terminal front-end's keys: curses' codes to the PC's keys, the UTF-8 reader, the filter
// that drops escape sequences curses does not know, whole, and the sequences curses is told of.
#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontends/common/pc_screen/pc_keyboard.h"
#include "frontends/terminal/curses_key_reading.h"
#include "frontends/terminal/curses_session.h"
#include "frontends/terminal/key_translation.h"
#include "support/taken_keys.h"

namespace ashwicket::terminal {
namespace {

// What the game would see of one burst of input: the character-queue text of each key press
// ("\0" and the scan code for a key without a character), "<repaint>" for a redraw request.
std::vector<std::string> Described(const std::vector<KeyMeaning>& keys) {
  std::vector<std::string> out;
  for (const KeyMeaning& meaning : keys) {
    if (meaning.kind == KeyMeaning::Kind::Repaint) out.push_back("<repaint>");
    if (meaning.kind != KeyMeaning::Kind::Key) continue;
    std::string text(1, static_cast<char>(meaning.press.character));
    if (meaning.press.character == 0) text.push_back(static_cast<char>(meaning.press.scanCode));
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> Typed(KeyTranslator& translator, std::initializer_list<int> burst) {
  std::vector<KeyMeaning> keys;
  for (int code : burst) translator.Feed(code, keys);
  translator.EndOfInput(keys);
  return Described(keys);
}

std::vector<std::string> Typed(std::initializer_list<int> burst) {
  KeyTranslator translator;
  return Typed(translator, burst);
}

using testing::Special;

// A key without a character, by its scan code.
std::string NoCharacter(std::uint8_t scanCode) {
  return std::string(1, '\0') + char(scanCode);
}
const std::string kUnlisted = NoCharacter(kUnlistedKeyScanCode);

TEST(TerminalKeys, EachTerminalKeyBecomesThePcKey) {
  struct Case {
    int code;
    std::string typed;
  };
  const Case cases[] = {
      {'\r', "\r"},
      {'\n', "\r"},
      {KEY_ENTER, "\r"},
      {0x7f, "\b"},
      {'\b', "\b"},
      {KEY_BACKSPACE, "\b"},
      {'a', "a"},
      {'Z', "Z"},
      {' ', " "},
      {'.', "."},
      {'?', "?"},
      {'\'', "'"},
      {'7', "7"},
      {'~', "~"},
      {'\t', "\t"},
      {19, "\x13"},  // Ctrl-S and Ctrl-Q: keys, no flow control
      {17, "\x11"},
      {0, NoCharacter(0x03)},  // Ctrl-@: the 2 key, as on the PC
      {KEY_UP, Special(SpecialKey::Up)},
      {KEY_DOWN, Special(SpecialKey::Down)},
      {KEY_LEFT, Special(SpecialKey::Left)},
      {KEY_RIGHT, Special(SpecialKey::Right)},
      {KEY_HOME, Special(SpecialKey::Home)},
      {KEY_END, Special(SpecialKey::End)},
      {KEY_A1, Special(SpecialKey::Home)},
      {KEY_C1, Special(SpecialKey::End)},
      {KEY_PPAGE, Special(SpecialKey::PageUp)},
      {KEY_NPAGE, Special(SpecialKey::PageDown)},
      {KEY_A3, Special(SpecialKey::PageUp)},
      {KEY_C3, Special(SpecialKey::PageDown)},
      {KEY_IC, Special(SpecialKey::Insert)},
      {KEY_DC, Special(SpecialKey::Delete)},
      {KEY_F(1), Special(SpecialKey::F1)},
      {KEY_F(10), Special(SpecialKey::F10)},
      {KEY_F(11), Special(SpecialKey::F11)},
      {KEY_F(12), Special(SpecialKey::F12)},
      // Modified keys curses names: the key itself.
      {KEY_SR, Special(SpecialKey::Up)},
      {KEY_SF, Special(SpecialKey::Down)},
      {KEY_SLEFT, Special(SpecialKey::Left)},
      {KEY_SRIGHT, Special(SpecialKey::Right)},
      {KEY_SHOME, Special(SpecialKey::Home)},
      {KEY_SDC, Special(SpecialKey::Delete)},
      {KEY_SNEXT, Special(SpecialKey::PageDown)},
      {KEY_BTAB, NoCharacter(0x0F)},
      {KEY_B2, NoCharacter(0x4C)},
      // Keys the PC keyboard lacks are keys all the same.
      {KEY_F(13), kUnlisted},
      {KEY_HELP, kUnlisted},
      {KEY_MAX + 5, kUnlisted},
      {0x80, kUnlisted},
      {0xff, kUnlisted},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typed({c.code}), std::vector<std::string>{c.typed}) << "curses code " << c.code;
  }
}

TEST(TerminalKeys, ModifiedKeysOfTheExtendedDescriptionAreThePlainKeys) {
  struct Case {
    const char* name;
    int plain;
  };
  const Case cases[] = {
      {"kUP5", KEY_UP},     {"kUP", KEY_UP},      {"kDN3", KEY_DOWN},
      {"kLFT6", KEY_LEFT},  {"kRIT5", KEY_RIGHT}, {"kHOM2", KEY_HOME},
      {"kEND7", KEY_END},   {"kIC5", KEY_IC},     {"kDC3", KEY_DC},
      {"kNXT5", KEY_NPAGE}, {"kPRV3", KEY_PPAGE}, {"kUPx", 0},
      {"kxIN", 0},          {"kf13", 0},          {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainKeyOfExtendedName(c.name), c.plain) << c.name;
}

// Typed text is UTF-8; each character is a key, with its code page 437 character if it has one.
TEST(TerminalKeys, EveryCharacterTypedIsAKey) {
  struct Case {
    const char* what;
    std::initializer_list<int> burst;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      {"e acute", {0xc3, 0xa9}, {"\x82"}},
      {"section sign", {0xc2, 0xa7}, {"\x15"}},
      {"pound sign", {0xc2, 0xa3}, {"\x9c"}},
      {"alpha", {0xce, 0xb1}, {"\xe0"}},
      {"box drawing", {0xe2, 0x94, 0x80}, {"\xc4"}},
      {"emoji: no such character", {0xf0, 0x9f, 0x98, 0x80}, {kUnlisted}},
      {"euro sign: no such character", {0xe2, 0x82, 0xac}, {kUnlisted}},
      {"note: drawn for Enter, never typed as it", {0xe2, 0x99, 0xaa}, {kUnlisted}},
      {"between letters", {'a', 0xc3, 0xbc, 'b'}, {"a", "\x81", "b"}},
      {"cut short by a letter", {0xc3, 'x'}, {kUnlisted, "x"}},
      {"cut short by Escape", {0xe2, 0x94, 27}, {kUnlisted, "\x1b"}},
      {"lead byte at the end", {0xc3}, {kUnlisted}},
      {"stray continuation byte", {0xa9, 'y'}, {kUnlisted, "y"}},
      {"overlong form", {0xe0, 0x80, 0x80}, {kUnlisted}},
      {"surrogate", {0xed, 0xa0, 0x80}, {kUnlisted}},
      {"past U+10FFFF", {0xf4, 0x90, 0x80, 0x80}, {kUnlisted}},
      {"no lead byte of UTF-8", {0xc1, 0xa8, 0xf5}, {kUnlisted, kUnlisted, kUnlisted}},
      {"cut short by a named key", {0xc3, KEY_UP}, {kUnlisted, Special(SpecialKey::Up)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.burst), c.typed) << c.what;
}

// Alt with a key is that key without a character, under the scan code of its place on the PC
// keyboard; the character it would type does not matter.
TEST(TerminalKeys, AltWithAKeyIsTheKeyWithoutItsCharacter) {
  struct Case {
    const char* what;
    std::initializer_list<int> burst;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      {"Alt+x", {27, 'x'}, {NoCharacter(0x2D)}},
      {"Alt+X", {27, 'X'}, {NoCharacter(0x2D)}},
      {"Alt+a then a", {27, 'a', 'a'}, {NoCharacter(0x1E), "a"}},
      {"Alt+1", {27, '1'}, {NoCharacter(0x02)}},
      {"Alt+?", {27, '?'}, {NoCharacter(0x35)}},
      {"Alt+Space", {27, ' '}, {NoCharacter(0x39)}},
      {"Alt+Enter", {27, '\r'}, {NoCharacter(0x1C)}},
      {"Alt+Backspace", {27, 0x7f}, {NoCharacter(0x0E)}},
      {"Alt+Ctrl-A", {27, 1}, {NoCharacter(0x1E)}},
      {"Alt+e acute", {27, 0xc3, 0xa9}, {kUnlisted}},
      {"Alt+[ on its own", {27, '['}, {NoCharacter(0x1A)}},
      {"Alt+O on its own", {27, 'O'}, {NoCharacter(0x18)}},
      {"Alt+P on its own", {27, 'P'}, {NoCharacter(0x19)}},
      {"Alt with a named key", {27, KEY_F(2)}, {Special(SpecialKey::F2)}},
      // Alt belongs to the one key it came with, not to the characters after it.
      {"Alt with a key curses named, then e acute",
       {27, 27, KEY_UP, 0xc3, 0xa9},
       {Special(SpecialKey::Up), "\x82"}},
      {"Alt+e acute, then e acute", {27, 0xc3, 0xa9, 0xc3, 0xa9}, {kUnlisted, "\x82"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.burst), c.typed) << c.what;
}

TEST(TerminalKeys, EventCodesAreCharactersOrAtLeast256) {
  EXPECT_EQ(TranslateKey('\n').press.code, 13);
  EXPECT_EQ(TranslateKey(0x7f).press.code, 8);
  EXPECT_EQ(TranslateKey('q').press.code, 'q');
  for (const CursesKeyName& entry : CursesSpecialKeys()) {
    const KeyMeaning meaning = TranslateKey(entry.cursesCode);
    EXPECT_GE(meaning.press.code, 256) << "curses code " << entry.cursesCode;
    EXPECT_EQ(meaning.press.code, SpecialKeyCode(entry.key));
  }
}

TEST(TerminalKeys, OnlyWhatIsNoKeyIsDropped) {
  for (int code : {ERR, KEY_RESIZE, KEY_MOUSE}) {
    EXPECT_TRUE(Typed({code}).empty()) << "curses code " << code;
  }
}

TEST(TerminalKeys, CtrlLRepaintsInsteadOfTyping) {
  EXPECT_EQ(Typed({'a', 12, 'b'}), (std::vector<std::string>{"a", "<repaint>", "b"}));
}

TEST(TerminalKeys, EscapeAloneIsTheEscapeKey) {
  EXPECT_EQ(Typed({kKeyEscape}), std::vector<std::string>{"\x1b"});
  EXPECT_EQ(Typed({'a', kKeyEscape}), (std::vector<std::string>{"a", "\x1b"}));
}

TEST(TerminalKeys, UnknownAndBrokenEscapeSequencesAreDroppedWhole) {
  struct Case {
    const char* what;
    std::initializer_list<int> burst;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      {"unknown CSI key", {27, '[', '9', '9', 'z', 'a'}, {"a"}},
      {"CSI with intermediates", {27, '[', '1', ';', '5', ' ', 'q', 'b'}, {"b"}},
      {"modified key with an unknown final", {27, '[', '1', ';', '2', 'z'}, {}},
      {"CSI with three numbers", {27, '[', '1', ';', '2', ';', '3', 'A'}, {}},
      {"cursor report", {27, '[', '1', '2', ';', '4', '0', 'R', 'k'}, {"k"}},
      {"private parameters", {27, '[', '?', '1', ';', '2', 'c'}, {}},
      {"X10 mouse report", {27, '[', 'M', ' ', 'A', 'B', 'c'}, {"c"}},
      {"X10 mouse report, far corner", {27, '[', 'M', '#', 0xff, 0xe0, 'd'}, {"d"}},
      {"SGR mouse press", {27, '[', '<', '0', ';', '1', '0', ';', '5', 'M', 'e'}, {"e"}},
      {"SGR mouse release", {27, '[', '<', '0', ';', '1', '0', ';', '5', 'm'}, {}},
      {"urxvt mouse report", {27, '[', '3', '2', ';', '1', '0', ';', '5', 'M'}, {}},
      {"unknown SS3 key", {27, 'O', 'z', 'c'}, {"c"}},
      {"OSC answer ended by BEL", {27, ']', '1', '1', ';', 'r', 'g', 'b', 7, 'd'}, {"d"}},
      {"OSC answer ended by ST", {27, ']', '1', '0', ';', 'x', 27, '\\', 'e'}, {"e"}},
      {"unknown vt220 key", {27, '[', '9', '9', '~'}, {}},
      {"overlong vt220 number", {27, '[', '1', '2', '3', '4', '~'}, {}},
      {"sequence cut by a newline", {27, '[', '1', '\r'}, {"\r"}},
      {"sequence restarted by Escape", {27, '[', '1', 27, '[', '9', '9', '~', 'h'}, {"h"}},
      {"Escape before a named key", {27, KEY_UP}, {Special(SpecialKey::Up)}},
      {"half a sequence at the end", {'i', 27, '[', '1', ';'}, {"i"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.burst), c.typed) << c.what;
}

// What curses is told of and what the filter skips come from one grammar: every sequence
// curses learns, should it reach the filter byte by byte (a terminal whose description already
// gives that sequence another meaning keeps it), is read whole and dropped.
TEST(TerminalKeys, EverySequenceCursesIsToldOfIsOneTheFilterReadsWhole) {
  const std::vector<KeySequence> sequences = UnlistedKeySequences();
  ASSERT_FALSE(sequences.empty());
  for (const KeySequence& key : sequences) {
    KeyTranslator translator;
    std::vector<KeyMeaning> keys;
    for (const char ch : key.sequence) translator.Feed(static_cast<unsigned char>(ch), keys);
    EXPECT_FALSE(translator.MidSequence()) << "ESC" << key.sequence.substr(1);
    translator.Feed('z', keys);
    translator.EndOfInput(keys);
    EXPECT_EQ(Described(keys), std::vector<std::string>{"z"}) << "ESC" << key.sequence.substr(1);
  }
}

// A curses screen whose input is a pipe, with the game's way of reading keys: what curses and
// the translator make of the bytes a terminal sends, together, as in the game. The terminal's
// description ("dumb") lists no keys, so that every key comes from what the game tells curses.
class CursesKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(input_), 0);
    in_ = fdopen(input_[0], "r");
    out_ = std::fopen("/dev/null", "w");
    screen_ = newterm("dumb", out_, in_);
    ASSERT_NE(screen_, nullptr) << "no terminfo entry for dumb";
    set_term(screen_);
    SetUpKeyReading();
    meta(stdscr, TRUE);  // eight bits, as a terminal's CS8 mode gives (a pipe has no mode)
    nodelay(stdscr, TRUE);
    set_escdelay(kEscapeDelay_ms);
  }
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
    close(input_[1]);
  }

  std::vector<std::string> Typed(std::initializer_list<int> burst) {
    std::string bytes;
    for (int code : burst) bytes += static_cast<char>(code);
    EXPECT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    KeyTranslator translator;
    std::vector<KeyMeaning> keys;
    for (int code; (code = wgetch(stdscr)) != ERR;) translator.Feed(WithoutModifiers(code), keys);
    translator.EndOfInput(keys);
    return Described(keys);
  }

 private:
  int input_[2] = {-1, -1};
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  SCREEN* screen_ = nullptr;
};

// Sequences a terminal's description may not list, but every such terminal sends.
TEST_F(CursesKeys, UsualSequencesCursesDidNotNameStillCount) {
  struct Case {
    std::initializer_list<int> burst;
    std::string typed;
  };
  const Case cases[] = {
      {{27, 'O', 'M'}, "\r"},  // keypad Enter in application mode
      {{27, 'O', 'p'}, "0"},
      {{27, 'O', 'y'}, "9"},
      {{27, 'O', 'n'}, "."},
      {{27, 'O', 'k'}, "+"},
      {{27, '[', 'A'}, Special(SpecialKey::Up)},
      {{27, 'O', 'D'}, Special(SpecialKey::Left)},
      {{27, '[', 'H'}, Special(SpecialKey::Home)},
      {{27, 'O', 'F'}, Special(SpecialKey::End)},
      {{27, '[', '1', '~'}, Special(SpecialKey::Home)},
      {{27, '[', '2', '~'}, Special(SpecialKey::Insert)},
      {{27, '[', '3', '~'}, Special(SpecialKey::Delete)},
      {{27, '[', '6', '~'}, Special(SpecialKey::PageDown)},
      {{27, '[', '1', '5', '~'}, Special(SpecialKey::F5)},
      {{27, '[', '2', '4', '~'}, Special(SpecialKey::F12)},
      {{27, 'O', 'P'}, Special(SpecialKey::F1)},
      {{27, 'O', 'S'}, Special(SpecialKey::F4)},
      {{27, '[', '[', 'A'}, Special(SpecialKey::F1)},
      {{27, '[', '[', 'E'}, Special(SpecialKey::F5)},
      // With Shift, Ctrl or Alt (xterm's modifier parameter): the key itself.
      {{27, '[', '1', ';', '2', 'A'}, Special(SpecialKey::Up)},
      {{27, '[', '1', ';', '5', 'C'}, Special(SpecialKey::Right)},
      {{27, '[', '1', ';', '3', 'H'}, Special(SpecialKey::Home)},
      {{27, '[', '1', ';', '2', 'P'}, Special(SpecialKey::F1)},
      {{27, '[', '1', ';', '5', 'S'}, Special(SpecialKey::F4)},
      {{27, '[', '3', ';', '2', '~'}, Special(SpecialKey::Delete)},
      {{27, '[', '1', '5', ';', '5', '~'}, Special(SpecialKey::F5)},
      {{27, '[', '2', '4', ';', '1', '6', '~'}, Special(SpecialKey::F12)},
      {{27, '[', 'Z'}, NoCharacter(0x0F)},  // Shift+Tab
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (int code : c.burst) bytes += static_cast<char>(code);
    EXPECT_EQ(Typed(c.burst), std::vector<std::string>{c.typed})
        << "sequence ESC" << bytes.substr(1);
  }
}

TEST_F(CursesKeys, AltWithAKeyThatSendsASequenceIsTheKey) {
  EXPECT_EQ(Typed({27, 27, '[', 'A', 'g'}),
            (std::vector<std::string>{Special(SpecialKey::Up), "g"}));
  EXPECT_EQ(Typed({27, 27, '[', 'A', 0xc3, 0xa9}),
            (std::vector<std::string>{Special(SpecialKey::Up), "\x82"}));
}

TEST_F(CursesKeys, UnknownSequencesAndMouseReportsAreDroppedWhole) {
  EXPECT_EQ(Typed({27, '[', '1', 27, '[', '2', '~', 'h'}),
            (std::vector<std::string>{Special(SpecialKey::Insert), "h"}));
  EXPECT_EQ(Typed({27,  '[', '9', '9', 'z', 27,  '[', 'M', ' ', 'A', 'B', 27,  '[', '<', '0',
                   ';', '1', '0', ';', '5', 'M', 27,  ']', '1', '1', ';', 'x', 7,   'k'}),
            std::vector<std::string>{"k"});
}

TEST(TerminalKeys, AnAbandonedSequenceDoesNotSwallowTheNextBurst) {
  KeyTranslator translator;
  EXPECT_TRUE(Typed(translator, {27, '[', '1'}).empty());
  EXPECT_EQ(Typed(translator, {'A'}), std::vector<std::string>{"A"});
}

TEST(TerminalKeys, OnlyAStartedSequenceIsWorthWaitingFor) {
  KeyTranslator translator;
  std::vector<KeyMeaning> ignore;
  translator.Feed(27, ignore);
  EXPECT_FALSE(translator.MidSequence());  // curses has already waited its escape delay
  translator.Feed('[', ignore);
  EXPECT_TRUE(translator.MidSequence());
  translator.Feed('A', ignore);
  EXPECT_FALSE(translator.MidSequence());
  translator.Feed(0xe2, ignore);  // a character may come in pieces too
  EXPECT_TRUE(translator.MidSequence());
  translator.Feed(0x94, ignore);
  translator.Feed(0x80, ignore);
  EXPECT_FALSE(translator.MidSequence());
  translator.Feed(27, ignore);
  translator.Feed('[', ignore);
  translator.Feed('M', ignore);
  EXPECT_TRUE(translator.MidSequence());  // so does a mouse report
}

}  // namespace
}  // namespace ashwicket::terminal
