#pragma once
// The program's command line:
//   rama [--size WxH] [FILE]
//   rama --headless [--keys SCRIPT] [--size WxH] [--snapshot OUT.png]
//        [--transcript TEXT] [--cups] [FILE]
//   rama --help | --version
// (rama --analyse FILE.RMT [--csv DIR] [--without-springs] is read by the batch analysis; the
// usage text lists it too.)
// FILE is the frame data file to open.
#include "platform/layer.h"
#include <string>

namespace platform {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool cups = false;  // headless: print on the CUPS default printer, not the recording one
  bool version = false;
  std::string keys, snapshot, transcript, file;
  int w = 0, h = 0;  // 0: the backend's default size
};

extern const char* const command_line_usage;

// False with a message for unknown options, missing values, a malformed size
// or more than one file.
bool parse_command_line(int argc, const char* const* argv, CommandLine& cl, std::string& error);

}  // namespace platform
