// --transcript FILE: the game's plain text written to a file as the game is played, the very
// lines `ashwicket --plain` prints, so a player can read back or share a game.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/lines/line_cue.h"
#include "frontends/common/program/options.h"
#include "play/narration/text_sink.h"

namespace ashwicket {

class TranscriptFile final : public TextSink {
 public:
  // Creates or empties `path`. A game with an unusual time limit says so on the first line.
  // Throws std::runtime_error, with a one-line message naming the file, if it cannot be opened;
  // a pipe that nobody reads is refused at once rather than waited for.
  TranscriptFile(const std::string& path, int limitMinutes);

  // TextSink: written as UTF-8 and passed on to the system at once, so that a crash or a kill
  // loses nothing the player had already seen.
  void Write(std::string_view text) override;
  void Flush() override;
  // The lines plain play prints, with the commands the game took.
  void PageWaits(bool asksItself) override { WriteLineCue(*this, asksItself); }
  bool EchoesCommands() const override { return true; }

  // The game ended some other way than on its own pages (the window closed, a signal, an
  // error): a last line says how.
  void EndedBy(std::string_view how);
  // ... by this signal: "The game ended: stopped by signal 1 (Hangup)."
  void EndedBySignal(int signal);

  // The last line EndedBySignal writes, made ahead for a signal handler that ends the process
  // at once, and the handler's way of writing it: async-signal-safe calls only.
  static std::string SignalEndingLine(int signal);
  void WriteLastLineNow(const char* line, std::size_t length) const noexcept;

  // Closes the file. Returns why the transcript is not whole, if a write failed at any point
  // (after which nothing more was written); empty when all is well.
  std::string Close();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  int fd_;
  std::atomic<bool> lineOpen_ = false;  // the last text written did not end its line (a prompt)
  std::string failure_;
};

// Opens into `transcript` the transcript the options ask for, if any. False if it cannot be
// opened, said on standard error in `program`'s name: the caller ends with status 2.
bool OpenTranscript(Program program, const Options& options,
                    std::optional<TranscriptFile>& transcript);

// Closes the transcript, if there is one, and returns the status to end with: `status`, or 1
// with a message on standard error if the transcript could not be written whole.
int CloseTranscript(Program program, std::optional<TranscriptFile>& transcript, int status);

}  // namespace ashwicket
