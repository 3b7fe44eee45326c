#include "frontends/common/transcript_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "frontends/common/cp437_text.h"
#include "frontends/common/game_title.h"

namespace ashwicket {

TranscriptFile::TranscriptFile(const std::string& path, int limitMinutes)
    : path_(path), file_(std::fopen(path.c_str(), "w"), &std::fclose) {
  if (!file_) {
    throw std::runtime_error("cannot write the transcript '" + path + "': " +
                             std::strerror(errno));
  }
  if (limitMinutes != kDefaultLimitMinutes) {
    Write("Time limit: " + MinutesInWords(limitMinutes) + ".\n");
    Flush();
  }
}

void TranscriptFile::Write(std::string_view text) {
  if (text.empty() || !failure_.empty()) return;
  const std::string utf8 = Cp437ToUtf8(text);
  if (std::fwrite(utf8.data(), 1, utf8.size(), file_.get()) != utf8.size()) {
    failure_ = std::strerror(errno);
  }
  lineOpen_ = text.back() != '\n';
}

void TranscriptFile::EndedBy(std::string_view how) {
  if (lineOpen_) Write("\n");
  Write("The game ended: " + std::string(how) + ".\n");
  Flush();
}

void TranscriptFile::EndedBySignal(int signal) {
  const char* description = strsignal(signal);
  EndedBy("stopped by signal " + std::to_string(signal) +
          (description != nullptr ? " (" + std::string(description) + ")" : ""));
}

std::string TranscriptFile::Close() {
  Flush();
  errno = 0;
  if (std::fclose(file_.release()) != 0 && failure_.empty()) {
    failure_ = std::strerror(errno != 0 ? errno : EIO);
  }
  return failure_;
}

void TranscriptFile::Flush() {
  if (!failure_.empty()) return;
  if (std::fflush(file_.get()) != 0) failure_ = std::strerror(errno);
}

bool OpenTranscript(Program program, const Options& options,
                    std::optional<TranscriptFile>& transcript) {
  if (options.transcript.empty()) return true;
  try {
    transcript.emplace(options.transcript, options.limitMinutes);
    return true;
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(program), error.what());
    return false;
  }
}

int CloseTranscript(Program program, std::optional<TranscriptFile>& transcript, int status) {
  if (!transcript) return status;
  const std::string failure = transcript->Close();
  if (failure.empty()) {
    transcript.reset();
    return status;
  }
  std::fprintf(stderr, "%s: the transcript '%s' is not complete: %s\n", ProgramName(program),
               transcript->Path().c_str(), failure.c_str());
  transcript.reset();
  return 1;
}

}  // namespace ashwicket
