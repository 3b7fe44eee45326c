// The one backend of the front-ends that read whole lines rather than keys: plain play, the
// page's Text view, the tests' line scripts. The program's waits go to LineAnswers, which
// answers them from the front-end's LineSource, and the command reader takes its lines here
// (LineInput). A front-end adds its clock, its sleep, its wait for lines (AnswerWaits, in
// PumpInput) and, if it has one, its screen.
#pragma once

#include <optional>
#include <string>

#include "console/backend.h"
#include "frontends/common/line_answers.h"
#include "play/line_input.h"

namespace ashwicket {

class LineBackend : public Backend, public LineInput {
 public:
  // `source` must outlive the backend; it is not used before the first wait.
  explicit LineBackend(LineSource& source) : answers_(source) {}

  void WaitsFor(Wait wait) override { answers_.WaitsFor(wait); }
  std::optional<std::string> TakeLine() override { return answers_.TakeLine(); }
  bool HasLineTypedAhead() const override { return answers_.HasLineTypedAhead(); }

 protected:
  // For PumpInput: a page or the last key gets the next line as Enter, if one comes within
  // timeout_s. True if a line was given.
  bool AnswerWaits(KeyQueues& queues, double timeout_s) {
    return answers_.PumpInput(queues, timeout_s);
  }

 private:
  LineAnswers answers_;
};

}  // namespace ashwicket
