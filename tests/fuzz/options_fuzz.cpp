// The command line of both programs. The input is the arguments, separated by NUL bytes; its
// first byte picks the program.
//
// Whatever the arguments, the result is one of three: options within their ranges and only
// those the program takes, with nothing to print; help or the version on standard output and
// status 0; or a message on standard error that names the program and points to --help, and
// status 2. Parsing the same arguments again gives the same result (getopt's globals are
// reset), and the arguments' text is left as it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontends/common/program/options.h"
#include "fuzz_checks.h"

namespace {

using ashwicket::ParsedCommandLine;
using ashwicket::Program;

ParsedCommandLine Parse(Program program, const std::vector<std::string>& args) {
  std::vector<std::string> owned = args;  // getopt_long reorders the array, never the text
  std::vector<char*> pointers;
  for (std::string& arg : owned) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  ParsedCommandLine result = ashwicket::ParseOptions(
      program, std::span<char* const>(pointers.data(), pointers.size() - 1));
  for (std::size_t i = 0; i < args.size(); ++i) {
    FUZZ_CHECK(owned[i] == args[i], "argument %zu was changed", i);
  }
  return result;
}

bool Same(const ParsedCommandLine& a, const ParsedCommandLine& b) {
  const auto& x = a.options;
  const auto& y = b.options;
  return a.exitStatus == b.exitStatus && a.out == b.out && a.err == b.err &&
         x.limitMinutes == y.limitMinutes && x.transcript == y.transcript && x.plain == y.plain &&
         x.fullscreen == y.fullscreen && x.scale == y.scale && x.look == y.look;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Program program = data[0] % 2 ? Program::Window : Program::Text;
  std::vector<std::string> args{ashwicket::ProgramName(program)};
  std::string arg;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 1) args.push_back(arg);

  const ParsedCommandLine result = Parse(program, args);
  FUZZ_CHECK(Same(result, Parse(program, args)), "the same arguments parsed differently");
  const std::string name = ashwicket::ProgramName(program);
  if (!result.exitStatus) {
    const ashwicket::Options& options = result.options;
    FUZZ_CHECK(result.out.empty() && result.err.empty(), "options to play with, and a message");
    FUZZ_CHECK(options.limitMinutes >= ashwicket::kMinLimitMinutes &&
                   options.limitMinutes <= ashwicket::kMaxLimitMinutes,
               "time limit %d", options.limitMinutes);
    FUZZ_CHECK(options.scale == 0 ||
                   (options.scale >= ashwicket::kMinScale && options.scale <= ashwicket::kMaxScale),
               "scale %d", options.scale);
    if (program == Program::Text) {
      FUZZ_CHECK(!options.fullscreen && options.scale == 0 && options.look == ashwicket::Look::Vga,
                 "a window option in the terminal program");
    } else {
      FUZZ_CHECK(!options.plain, "--plain in the window program");
    }
  } else if (*result.exitStatus == 0) {
    FUZZ_CHECK(!result.out.empty() && result.err.empty(), "status 0 without help or version");
    FUZZ_CHECK(result.out.find(name) != std::string::npos, "help or version without the name");
  } else {
    FUZZ_CHECK(*result.exitStatus == 2, "status %d", *result.exitStatus);
    FUZZ_CHECK(result.out.empty(), "an error with something on standard output");
    FUZZ_CHECK(result.err.starts_with(name + ": ") &&
                   result.err.find("--help") != std::string::npos && result.err.back() == '\n',
               "error message '%s'", result.err.c_str());
  }
  return 0;
}
