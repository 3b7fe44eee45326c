/*
 * Writes the game's text to a file as UTF-8, flushing after each write so that a kill loses
 * nothing already shown. The first write failure is kept in failure_ and stops every later write,
 * so Close can report the transcript as incomplete. EndedBy and the signal-handler path share
 * lineOpen_ to start a fresh line before the ending line. OpenTranscript and CloseTranscript turn
 * opening and closing into exit statuses for main.
 */
#include "frontends/common/program/transcript_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "frontends/common/program/game_title.h"
#include "frontends/common/program/transcript_system.h"
#include "frontends/common/text/cp437_text.h"

namespace ashwicket {

namespace {

std::runtime_error CannotWrite(const std::string& path, const std::string& why) {
  return std::runtime_error("cannot write the transcript '" + path + "': " + why);
}

std::FILE* OpenForWriting(const std::string& path) {
  std::string why;
  std::FILE* file = transcript_system::OpenForWriting(path, why);
  // Throwing here makes the constructor fail before fd_ is ever taken from a null file.
  if (file == nullptr) throw CannotWrite(path, why);
  return file;
}

std::string EndingLine(std::string_view how) {
  return "The game ended: " + std::string(how) + ".\n";
}

std::string StoppedBy(int signal) {
  const std::string name = transcript_system::SignalName(signal);
  return "stopped by signal " + std::to_string(signal) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

TranscriptFile::TranscriptFile(const std::string& path, int limitMinutes)
    : path_(path),
      file_(OpenForWriting(path), &std::fclose),
      fd_(transcript_system::DescriptorOf(file_.get())) {
  if (limitMinutes != kDefaultLimitMinutes)
    Write("Time limit: " + MinutesInWords(limitMinutes) + ".\n");
}

void TranscriptFile::Write(std::string_view text) {
  // Empty text returns before text.back() is read below; after a failure nothing more is written,
  // so the file stops at the first gap.
  if (text.empty() || !failure_.empty()) return;
  const std::string utf8 = Cp437ToUtf8(text);
  transcript_system::WithoutBrokenPipeSignal([&] {
    if (std::fwrite(utf8.data(), 1, utf8.size(), file_.get()) != utf8.size()) {
      failure_ = std::strerror(errno);
    }
  });
  Flush();
  // A prompt such as "> " leaves lineOpen_ true, so EndedBy writes "\n" first and the ending line
  // starts on its own line.
  lineOpen_ = text.back() != '\n';
}

void TranscriptFile::EndedBy(std::string_view how) {
  if (lineOpen_) Write("\n");
  Write(EndingLine(how));
}

void TranscriptFile::EndedBySignal(int signal) {
  EndedBy(StoppedBy(signal));
}

std::string TranscriptFile::SignalEndingLine(int signal) {
  return EndingLine(StoppedBy(signal));
}

void TranscriptFile::WriteLastLineNow(const char* line, std::size_t length) const noexcept {
  if (!failure_.empty()) return;
  // Write passes everything on at once, so nothing of the game's waits in the buffer.
  if (lineOpen_.load() && !transcript_system::WriteNow(fd_, "\n", 1)) return;
  transcript_system::WriteNow(fd_, line, length);
}

std::string TranscriptFile::Close() {
  Flush();
  transcript_system::WithoutBrokenPipeSignal([&] {
    errno = 0;
    // release hands the FILE to fclose so the unique_ptr's deleter cannot close it again; EIO is
    // reported when fclose leaves errno at zero.
    if (std::fclose(file_.release()) != 0 && failure_.empty()) {
      failure_ = std::strerror(errno != 0 ? errno : EIO);
    }
  });
  return failure_;
}

void TranscriptFile::Flush() {
  if (!failure_.empty()) return;
  transcript_system::WithoutBrokenPipeSignal([&] {
    if (std::fflush(file_.get()) != 0) failure_ = std::strerror(errno);
  });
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
