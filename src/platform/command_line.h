#pragma once
// The program's command line:
//   rama [--size WxH] [FILE]
//   rama --headless [--keys SCRIPT] [--size WxH] [--snapshot OUT.png]
//        [--transcript TEXT] [FILE]
// FILE is the frame data file to open.
#include <string>

struct CommandLine {
  bool headless = false;
  bool help = false;
  std::string keys, snapshot, transcript, file;
  int w = 0, h = 0;  // 0: the backend's default size
};

extern const char* const COMMAND_LINE_USAGE;

// False with a message for unknown options, missing values, a malformed size
// or more than one file.
bool PARSE_COMMAND_LINE(int argc, const char* const* argv, CommandLine& cl, std::string& error);
