// The grammar of what a terminal sends after Escape, once: each form's introducer (the bytes
// after Escape) and how its body runs on to the end. The key translator's filter reads any
// sequence of these forms whole; the keys some terminals send unlisted are spelt in them for
// curses' define_key (unlisted_sequences.cpp).
#pragma once

#include <span>
#include <string_view>

namespace ashwicket::terminal {

struct SequenceForm {
  enum class Body {
    Final,            // one byte 0x20-0x7E ends it
    ControlSequence,  // parameter and intermediate bytes 0x20-0x3F, then a final byte 0x40-0x7E
    MouseData,        // three bytes of any value
    String,           // anything up to BEL, or to Escape and a backslash (ST)
  };
  std::string_view introducer;
  Body body;
  unsigned bit;  // names the form in a set of forms (FormBit); 0: no key comes in it
};

// The forms keys come in.
enum FormBit : unsigned {
  kCsi = 1,          // control sequence
  kSs3 = 2,          // single shift three
  kLinuxConsole = 4  // the Linux console's F1-F5
};

std::span<const SequenceForm> SequenceForms();
// The form whose introducer is exactly these bytes, if any.
const SequenceForm* FormIntroducedBy(std::string_view introducer);

}  // namespace ashwicket::terminal
