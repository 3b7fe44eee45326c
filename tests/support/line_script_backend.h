// A backend for the plain-text front-end's rules on a virtual clock: lines scheduled by the
// test answer what the game waits for, exactly as standard input does in `--plain`, and every
// piece of text the stream writes is kept.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/common/line_backend.h"
#include "frontends/common/line_cue.h"
#include "play/narration/text_sink.h"
#include "support/headless_backend.h"

namespace ashwicket::testing {

class LineScriptBackend final : private LineSource, public LineBackend, public TextSink {
 public:
  explicit LineScriptBackend(double startOfDay_s = 12 * 3600.0)
      : LineBackend(static_cast<LineSource&>(*this)), startOfDay_s_(startOfDay_s) {}

  // Script, on the virtual monotonic clock that starts at 0.
  void LineAt(double at_s, std::string line) { lines_.emplace(at_s, std::move(line)); }
  void EndInputAt(double at_s) { endOfInput_s_ = at_s; }
  // Sleeps and waits that would carry the clock past this point throw ScriptFinished.
  void StopAt(double horizon_s) { horizon_s_ = horizon_s; }

  double Now() const { return now_s_; }
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Pieces() const { return pieces_; }
  const std::vector<Wait>& Waits() const { return waits_; }
  // Each wait with the text written before it.
  const std::vector<std::pair<Wait, std::string>>& WaitTexts() const { return waitTexts_; }

  // Backend
  double MonotonicSeconds() override { return now_s_; }
  double SecondsSinceMidnightAtStart() override { return startOfDay_s_; }
  void Sleep(double duration_s) override { AdvanceTo(now_s_ + duration_s); }
  void PumpInput(KeyQueues& queues, double timeout_s) override;
  void Show(const ScreenBuffer&) override {}
  void WaitsFor(Wait wait) override;

  // TextSink, as plain play's standard output
  void Write(std::string_view text) override;
  void PageWaits(bool asksItself) override { WriteLineCue(*this, asksItself); }

 private:
  // LineSource: the next line once its time has come; the clock moves in PumpInput.
  std::optional<std::string> NextLine(double timeout_s) override;
  bool Ended() override { return lines_.empty() && now_s_ >= endOfInput_s_; }
  void AdvanceTo(double t_s);

  std::multimap<double, std::string> lines_;
  double endOfInput_s_ = std::numeric_limits<double>::infinity();
  double horizon_s_ = 1e12;
  double now_s_ = 0.0;
  double startOfDay_s_;
  std::string text_;
  std::vector<std::string> pieces_;
  std::vector<Wait> waits_;
  std::vector<std::pair<Wait, std::string>> waitTexts_;
};

}  // namespace ashwicket::testing
