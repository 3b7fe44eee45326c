// What the transcript file needs of the system, one file per platform: opening it, writing to
// it without a reader that left ending the game, writing a last line from a signal or control
// handler, and a signal's name for that line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace ashwicket::transcript_system {

// Creates or empties `path` for writing, never waiting for the reader of a pipe. nullptr, with
// `why` in words, if it cannot.
std::FILE* OpenForWriting(const std::string& path, std::string& why);

// The descriptor a handler writes the last line to.
int DescriptorOf(std::FILE* file);

// Runs `write` so that a pipe whose reader has gone fails the write (to be reported with the
// other write errors) rather than raising a signal that would end the game.
void WithoutBrokenPipeSignal(const std::function<void()>& write);

// Writes all of `length` bytes, as a signal handler may (async-signal-safe where signals
// exist). False if the system refused some of them.
bool WriteNow(int fd, const char* bytes, std::size_t length) noexcept;

// The signal's name as the system says it ("Hangup"), or empty if it has none.
std::string SignalName(int signal);

}  // namespace ashwicket::transcript_system
