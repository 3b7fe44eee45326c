// The terminal front-end's pure tables: key translation with its escape-sequence filter, the
// colour table, the signals it takes over, and the notice for a terminal that is too small.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontends/terminal/key_translation.h"
#include "frontends/terminal/signal_kinds.h"
#include "frontends/terminal/size_notice.h"
#include "frontends/terminal/terminal_colours.h"
#include "support/taken_keys.h"

namespace ashwicket::terminal {
namespace {

// What the game would see of one burst of input: the character-queue text of each key press
// ("\0" and the scan code for a key without a character), "<repaint>" for a redraw request.
std::vector<std::string> Typed(KeyTranslator& translator, std::initializer_list<int> burst) {
  // One entry per key press or repaint request, in the order the translator reports them.
  std::vector<std::string> out;
  // The translator calls this once for each meaning it settles on; any kind other than Repaint or
  // Key adds nothing, so dropped input leaves no trace in out.
  const auto note = [&](const KeyMeaning& meaning) {
    if (meaning.kind == KeyMeaning::Kind::Repaint) out.push_back("<repaint>");
    if (meaning.kind != KeyMeaning::Kind::Key) return;
    // The character byte comes first; a press whose character is 0 gets its scan code appended,
    // giving the same two bytes NoCharacter builds.
    std::string text(1, static_cast<char>(meaning.press.character));
    if (meaning.press.character == 0) text.push_back(static_cast<char>(meaning.press.scanCode));
    out.push_back(text);
  };
  for (int code : burst) translator.Feed(code, note);
  // EndOfInput lets the translator settle what it still holds once the burst is over; the cases
  // below show a lone lead byte becoming kUnlisted there and half an escape sequence vanishing.
  translator.EndOfInput(note);
  return out;
}

// A fresh translator for each burst, so that state left by one case cannot leak into the next; the
// overload above lets a test share one translator across bursts.
std::vector<std::string> Typed(std::initializer_list<int> burst) {
  KeyTranslator translator;
  return Typed(translator, burst);
}

using testing::Special;

// A key without a character, by its scan code.
std::string NoCharacter(std::uint8_t scanCode) {
  // A literal such as "\0x" would stop at its NUL when turned into a std::string, so the NUL is
  // added as a one-character string of explicit length.
  return std::string(1, '\0') + char(scanCode);
}
// What every key missing from the PC keyboard becomes: no character, under kUnlistedKeyScanCode.
const std::string kUnlisted = NoCharacter(kUnlistedKeyScanCode);

TEST(TerminalKeys, EachTerminalKeyBecomesThePcKey) {
  struct Case {
    int code;
    std::string typed;
  };
  // Return, newline and KEY_ENTER all become "\r", and DEL, Ctrl-H and KEY_BACKSPACE all become
  // "\b". The keypad corners A1, C1, A3 and C3 act as Home, End, PageUp and PageDown. Control
  // codes stay characters, and a lone byte of 0x80 or above is not a whole UTF-8 character, so it
  // is unlisted.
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
    // Each code is a burst of its own and must give exactly one press, never none and never two.
    EXPECT_EQ(Typed({c.code}), std::vector<std::string>{c.typed}) << "curses code " << c.code;
  }
}

TEST(TerminalKeys, ModifiedKeysOfTheExtendedDescriptionAreThePlainKeys) {
  struct Case {
    const char* name;
    int plain;
  };
  // The digit after a terminfo extended key name is its modifier and is dropped, and the bare kUP
  // is Up too. An unknown suffix (kUPx), an unknown base (kxIN), a name outside the table (kf13)
  // and the empty name all give 0.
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
  // Each complete UTF-8 sequence is one key. A sequence cut short gives kUnlisted for the part
  // seen, and the byte that cut it is then typed as its own key. Overlong forms and surrogates
  // give a single kUnlisted, not one per byte.
  const Case cases[] = {
      {"e acute", {0xc3, 0xa9}, {"\x82"}},
      {"section sign", {0xc2, 0xa7}, {"\x15"}},
      {"pound sign", {0xc2, 0xa3}, {"\x9c"}},
      {"alpha", {0xce, 0xb1}, {"\xe0"}},
      {"box drawing", {0xe2, 0x94, 0x80}, {"\xc4"}},
      {"emoji: no such character", {0xf0, 0x9f, 0x98, 0x80}, {kUnlisted}},
      {"euro sign: no such character", {0xe2, 0x82, 0xac}, {kUnlisted}},
      {"between letters", {'a', 0xc3, 0xbc, 'b'}, {"a", "\x81", "b"}},
      {"cut short by a letter", {0xc3, 'x'}, {kUnlisted, "x"}},
      {"cut short by Escape", {0xe2, 0x94, 27}, {kUnlisted, "\x1b"}},
      {"lead byte at the end", {0xc3}, {kUnlisted}},
      {"stray continuation byte", {0xa9, 'y'}, {kUnlisted, "y"}},
      {"overlong form", {0xe0, 0x80, 0x80}, {kUnlisted}},
      {"surrogate", {0xed, 0xa0, 0x80}, {kUnlisted}},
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
  // Escape followed by a character is Alt with that key, named by the key's place rather than its
  // character: x and X both give 0x2D, and Ctrl-A gives A's 0x1E. [, O and P begin sequences, yet
  // alone after Escape they are Alt keys. Escape before a whole cursor sequence or a curses key
  // just yields that key.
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
      {"Alt with a cursor key", {27, 27, '[', 'A', 'g'}, {Special(SpecialKey::Up), "g"}},
      {"Alt with a named key", {27, KEY_F(2)}, {Special(SpecialKey::F2)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.burst), c.typed) << c.what;
}

TEST(TerminalKeys, EventCodesAreCharactersOrAtLeast256) {
  // press.code folds the terminal's variants into the PC's: newline becomes 13 and DEL becomes 8,
  // while a plain letter keeps its own value.
  EXPECT_EQ(TranslateKey('\n').press.code, 13);
  EXPECT_EQ(TranslateKey(0x7f).press.code, 8);
  EXPECT_EQ(TranslateKey('q').press.code, 'q');
  // Every special key in the table must land at or above 256, so no special key can be mistaken
  // for a character code of 0 to 255.
  for (const CursesKeyName& entry : kSpecialKeys) {
    const KeyMeaning meaning = TranslateKey(entry.cursesCode);
    EXPECT_GE(meaning.press.code, 256) << "curses code " << entry.cursesCode;
    EXPECT_EQ(meaning.press.code, SpecialKeyCode(entry.key));
  }
}

TEST(TerminalKeys, OnlyWhatIsNoKeyIsDropped) {
  // Only no input, a resize and a mouse event produce nothing; every other code, even an unknown
  // one, gives at least an unlisted key.
  for (int code : {ERR, KEY_RESIZE, KEY_MOUSE}) {
    EXPECT_TRUE(Typed({code}).empty()) << "curses code " << code;
  }
}

TEST(TerminalKeys, CtrlLRepaintsInsteadOfTyping) {
  // Code 12 (Ctrl-L) takes its place in the stream as a repaint request, and the keys on either
  // side still come out in order.
  EXPECT_EQ(Typed({'a', 12, 'b'}), (std::vector<std::string>{"a", "<repaint>", "b"}));
}

TEST(TerminalKeys, EscapeAloneIsTheEscapeKey) {
  // An Escape with nothing after it in the burst is the Escape key itself, not the start of an Alt
  // key.
  EXPECT_EQ(Typed({kKeyEscape}), std::vector<std::string>{"\x1b"});
  EXPECT_EQ(Typed({'a', kKeyEscape}), (std::vector<std::string>{"a", "\x1b"}));
}

TEST(TerminalKeys, UnknownAndBrokenEscapeSequencesAreDroppedWhole) {
  struct Case {
    const char* what;
    std::initializer_list<int> burst;
    std::vector<std::string> typed;
  };
  // A sequence the translator cannot name is swallowed through its final byte, and the byte after
  // it is typed normally. An X10 mouse report takes three raw bytes after M, even 0xff. OSC runs
  // to BEL or ESC \. A carriage return breaks a sequence and is typed, while a new Escape restarts
  // it. Half a sequence at the end of a burst is dropped.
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
      {"sequence restarted by Escape",
       {27, '[', '1', 27, '[', '2', '~', 'h'},
       {Special(SpecialKey::Insert), "h"}},
      {"Escape before a named key", {27, KEY_UP}, {Special(SpecialKey::Up)}},
      {"half a sequence at the end", {'i', 27, '[', '1', ';'}, {"i"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.burst), c.typed) << c.what;
}

// Sequences a terminal's description may not list, but every such terminal sends.
TEST(TerminalKeys, UsualSequencesCursesDidNotNameStillCount) {
  struct Case {
    std::initializer_list<int> burst;
    std::string typed;
  };
  // SS3 Op to Oy are keypad digits 0 to 9, On is the point and Ok is plus. The vt220 numbers
  // before ~ map 1 to Home, 2 to Insert, 3 to Delete, 6 to PageDown, 15 to F5 and 24 to F12. OP to
  // OS are F1 to F4, and [[A to [[E are F1 to F5. A modifier after the semicolon is ignored, even
  // a two-digit one such as 16.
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
    // The bytes are gathered only for the failure message; substr(1) drops the raw Escape, which
    // is printed as "ESC" instead.
    std::string bytes;
    for (int code : c.burst) bytes += static_cast<char>(code);
    EXPECT_EQ(Typed(c.burst), std::vector<std::string>{c.typed})
        << "sequence ESC" << bytes.substr(1);
  }
}

TEST(TerminalKeys, AnAbandonedSequenceDoesNotSwallowTheNextBurst) {
  KeyTranslator translator;
  // The abandoned ESC [ 1 must be dropped at the end of its burst, so the next burst's 'A' types a
  // letter rather than finishing that sequence.
  EXPECT_TRUE(Typed(translator, {27, '[', '1'}).empty());
  EXPECT_EQ(Typed(translator, {'A'}), std::vector<std::string>{"A"});
}

// MidSequence tells the caller whether more bytes are worth waiting for. A lone Escape is not,
// since curses has already waited. After ESC [ it is, until the final byte. A UTF-8 lead byte
// waits for its last continuation byte, and ESC [ M waits for the mouse report's three bytes.
TEST(TerminalKeys, OnlyAStartedSequenceIsWorthWaitingFor) {
  KeyTranslator translator;
  const auto ignore = [](const KeyMeaning&) {};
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

// xterm's 256 colours: a 6x6x6 cube from index 16, then 24 greys from 232.
std::array<int, 3> XtermRgb(int index) {
  if (index >= 232) {
    // The greys start at 8 and step by 10, so index 232 gives 8 and index 255 gives 238.
    const int level = 8 + 10 * (index - 232);
    return {level, level, level};
  }
  constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  // Red is cube / 36, green (cube / 6) % 6 and blue cube % 6. For example, 196 gives cube 180,
  // which splits into 5, 0 and 0, so {255, 0, 0}.
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

// The PC's text colours; dark grey and the bright ones add a third of full intensity.
constexpr std::array<std::array<int, 3>, 16> kPcRgb = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// Squared distance is enough, because only the order of distances matters; the sum is at most 3 *
// 255 * 255 = 195075, well within int.
int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

TEST(TerminalColours, Each256ColourIsTheNearestFixedEntry) {
  // Each PC colour's pick must avoid entries 0 to 15, which the terminal may retheme, and lie
  // within 10 of it per channel. No entry from 16 up may be strictly nearer, though a tie is
  // allowed. Dark grey, for example, (85, 85, 85), is given 240, which the grey formula puts at
  // 88.
  for (int colour = 0; colour < 16; ++colour) {
    const int chosen = kNearest256[colour];
    ASSERT_GE(chosen, 16) << "colour " << colour << " uses the themable first sixteen";
    const auto rgb = XtermRgb(chosen);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_LE(std::abs(rgb[channel] - kPcRgb[colour][channel]), 10)
          << "colour " << colour << " channel " << channel;
    }
    for (int other = 16; other < 256; ++other) {
      EXPECT_LE(Distance(rgb, kPcRgb[colour]), Distance(XtermRgb(other), kPcRgb[colour]))
          << "colour " << colour << ": " << other << " is nearer than " << chosen;
    }
  }
}

TEST(TerminalColours, StyleByTerminalDepth) {
  struct Case {
    int fg, bg;
    ColourDepth depth;
    CellStyle style;
  };
  // Indexed256 uses the nearest table for both colours. Ansi16 swaps the red and blue bits, so PC
  // 1 becomes 4, brown 6 becomes 3 and light blue 9 becomes 12. Ansi8 keeps the low three bits and
  // marks bright with the third field, except that dark grey becomes plain 7 and a foreground that
  // would equal its background is swapped. Monochrome is 7 on 0, with the fourth field set where
  // the background is not black.
  const Case cases[] = {
      {8, 0, ColourDepth::Indexed256, {240, 16, false, false}},   // the game's dark grey
      {14, 1, ColourDepth::Indexed256, {227, 19, false, false}},  // the closing pages
      {7, 0, ColourDepth::Indexed256, {248, 16, false, false}},
      {1, 4, ColourDepth::Ansi16, {4, 1, false, false}},  // curses has red before blue
      {6, 3, ColourDepth::Ansi16, {3, 6, false, false}},  // brown is ANSI yellow
      {9, 0, ColourDepth::Ansi16, {12, 0, false, false}},
      {8, 0, ColourDepth::Ansi16, {8, 0, false, false}},
      {14, 1, ColourDepth::Ansi8, {3, 4, true, false}},
      {8, 0, ColourDepth::Ansi8, {7, 0, false, false}},  // never bold black on black
      {7, 0, ColourDepth::Ansi8, {7, 0, false, false}},
      {15, 0, ColourDepth::Ansi8, {7, 0, true, false}},
      {9, 1, ColourDepth::Ansi8, {7, 4, true, false}},   // light blue on blue: white
      {15, 7, ColourDepth::Ansi8, {0, 7, true, false}},  // white on light grey: black
      {8, 7, ColourDepth::Ansi8, {0, 7, false, false}},
      {15, 1, ColourDepth::Monochrome, {7, 0, true, true}},
      {14, 1, ColourDepth::Monochrome, {7, 0, true, true}},  // the closing pages: reverse
      {8, 0, ColourDepth::Monochrome, {7, 0, false, false}},
      {7, 0, ColourDepth::Monochrome, {7, 0, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleFor(c.fg, c.bg, c.depth), c.style)
        << "fg " << c.fg << " bg " << c.bg << " depth " << static_cast<int>(c.depth);
  }
  // Without colours the depth is Monochrome whatever the count; with them, 256, 16 and 8 colours
  // choose the matching depth.
  EXPECT_EQ(DepthFor(true, 256), ColourDepth::Indexed256);
  EXPECT_EQ(DepthFor(true, 16), ColourDepth::Ansi16);
  EXPECT_EQ(DepthFor(true, 8), ColourDepth::Ansi8);
  EXPECT_EQ(DepthFor(false, 256), ColourDepth::Monochrome);
}

// Text the PC shows apart from its background stays apart from it, also where bold does not
// brighten: the colour numbers differ.
TEST(TerminalColours, EveryVisiblePairStaysVisible) {
  // Every foreground is checked on each of the eight backgrounds at each colour depth; the numbers
  // must differ even in Ansi8, where bold alone may not set text apart. Monochrome is not checked
  // here.
  for (ColourDepth depth : {ColourDepth::Indexed256, ColourDepth::Ansi16, ColourDepth::Ansi8}) {
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        if (fg == bg) continue;
        const CellStyle style = StyleFor(fg, bg, depth);
        EXPECT_NE(style.foreground, style.background)
            << "fg " << fg << " bg " << bg << " depth " << static_cast<int>(depth);
      }
    }
  }
}

TEST(TerminalColours, NoColorRefusesColoursWhenSetAndNotEmpty) {
  // NO_COLOR is honoured only when set to something: unset or empty allows colours, while any
  // value at all, even "0" or "no", refuses them.
  EXPECT_TRUE(ColoursWanted(nullptr));
  EXPECT_TRUE(ColoursWanted(""));
  EXPECT_FALSE(ColoursWanted("1"));
  EXPECT_FALSE(ColoursWanted("0"));
  EXPECT_FALSE(ColoursWanted("no"));
}

// What the system does with a signal left to its default action: true if the process ends.
bool EndsTheProcessByDefault(int signal) {
  const pid_t child = fork();
  // The child sets a zero core limit so that crash signals leave no core file, reinstates the
  // default action and unblocks the signal so that an inherited handler or mask cannot hide it,
  // then raises the signal.
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    raise(signal);
    // Reached only if the signal did not end the child; _exit leaves at once, without running the
    // test framework's exit-time work a second time.
    _exit(0);
  }
  int status = 0;
  // WUNTRACED makes a stopping signal report back instead of leaving waitpid waiting on a child
  // that never ends; a stopped child is killed and reaped, and it counts as not ended.
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  // Only death by a signal counts; an ignored signal or one that does nothing reaches _exit(0) and
  // counts as not ending.
  return WIFSIGNALED(status);
}

// Every signal that would end the game by default, and only those, is taken over, so that the
// terminal is given back first (SIGKILL and SIGSTOP cannot be).
TEST(TerminalSignals, EverySignalThatEndsTheProcessIsTakenOver) {
  // SIGKILL and SIGSTOP are skipped because their action cannot be changed; every other signal's
  // kind must say Ending or Crash exactly when its default kills the process.
  for (int signal = 1; signal <= LastSignal(); ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    const SignalKind kind = KindOf(signal);
    const bool ends = kind == SignalKind::Ending || kind == SignalKind::Crash;
    EXPECT_EQ(ends, EndsTheProcessByDefault(signal))
        << "signal " << signal << " " << strsignal(signal);
  }
}

TEST(TerminalSizeNotice, SaysWhatTheTerminalHasAndNeeds) {
  // This SizeNoticeLines takes only the terminal's size, and its text must name both the 80 by 25
  // the game needs and the 80 by 24 it has. FitsGame wants at least 25 rows and at least 80
  // columns, so being one short in either fails.
  const std::vector<std::string> lines = SizeNoticeLines(24, 80);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_NE(all.find("80 columns by 25 rows"), std::string::npos) << all;
  EXPECT_NE(all.find("80 columns by 24 rows"), std::string::npos) << all;
  EXPECT_FALSE(FitsGame(24, 80));
  EXPECT_FALSE(FitsGame(25, 79));
  EXPECT_TRUE(FitsGame(25, 80));
  EXPECT_TRUE(FitsGame(60, 200));
}

TEST(TerminalSizeNotice, FitsAnyTerminal) {
  // Every size from 1x1 up gets at least one line, with no more lines than rows and no line wider
  // than the columns.
  for (const auto& [rows, columns] : {std::pair{24, 80}, {10, 20}, {3, 7}, {1, 1}, {40, 5}}) {
    const std::vector<std::string> lines = SizeNoticeLines(rows, columns);
    EXPECT_LE(lines.size(), static_cast<std::size_t>(rows)) << rows << "x" << columns;
    EXPECT_FALSE(lines.empty()) << rows << "x" << columns;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << rows << "x" << columns;
    }
  }
  // Zero rows leave no room for even one line.
  EXPECT_TRUE(SizeNoticeLines(0, 80).empty());
}

TEST(TerminalSizeNotice, WrapsAtWordsAndCutsOnlyOverlongOnes) {
  // At most 5 characters a line: "one two" breaks at the space, the empty paragraph stays an empty
  // line, and the 8-letter word is cut into 5 and 3.
  EXPECT_EQ(WrapParagraphs({"one two three", "", "abcdefgh"}, 10, 5),
            (std::vector<std::string>{"one", "two", "three", "", "abcde", "fgh"}));
}

}  // namespace
}  // namespace ashwicket::terminal
