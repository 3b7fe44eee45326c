// How a front-end that reads whole lines rather than keys (plain play, the page's Text view)
// gives the command reader its lines. Such a front-end implements it and hands it to RunGame;
// the others only queue keys.
#pragma once

#include <optional>
#include <string>

namespace ashwicket {

class LineInput {
 public:
  virtual ~LineInput() = default;

  // While the reader waits for a line (from the wait that begins it until it has one): the
  // next whole line, in code page 437, if there is one. May throw InputEnded.
  virtual std::optional<std::string> TakeLine() = 0;
  // The reader's next line is here already: typed while a page waited, it turned the page and
  // stays to be the next command.
  virtual bool HasLineTypedAhead() const = 0;
};

}  // namespace ashwicket
