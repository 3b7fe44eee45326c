// The sequences of the keys a terminal may send without its description listing them, for
// curses' define_key, spelt in the forms of the escape-sequence grammar.
#include "frontends/terminal/key_translation.h"

#include <curses.h>

#include <string>

#include "frontends/terminal/escape_grammar.h"

namespace ashwicket::terminal {

namespace {

using Body = SequenceForm::Body;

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

}  // namespace

std::vector<KeySequence> UnlistedKeySequences() {
  std::vector<KeySequence> sequences;
  for (const SequenceKey& key : kUnlistedKeys) {
    for (const SequenceForm& form : SequenceForms()) {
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

}  // namespace ashwicket::terminal
