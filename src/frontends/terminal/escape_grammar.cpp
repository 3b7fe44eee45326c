#include "frontends/terminal/escape_grammar.h"

namespace ashwicket::terminal {

namespace {

using Body = SequenceForm::Body;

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

}  // namespace

std::span<const SequenceForm> SequenceForms() {
  return kForms;
}

const SequenceForm* FormIntroducedBy(std::string_view introducer) {
  for (const SequenceForm& form : kForms) {
    if (form.introducer == introducer) return &form;
  }
  return nullptr;
}

}  // namespace ashwicket::terminal
