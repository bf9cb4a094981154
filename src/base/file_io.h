#pragma once
// Whole-file input and output for the scheme files. A write goes to a
// temporary file in the target's directory, is flushed to disk and then
// renamed over the target, so a failed write leaves any old file as it was.
#include <cstdio>
#include <string>
#include <string_view>

#include "base/text.h"

// Writes data to path atomically; on failure returns false with a message
// (CP866) and removes the temporary file.
bool FILE_WRITE_ATOMIC(const std::string& path, std::string_view data, Cp866& error);
// Reads the whole file; false with a message when it cannot be opened or read.
bool FILE_READ_ALL(const std::string& path, std::string& data, Cp866& error);
// Reads an open stream to its end (the same size limit).
bool FILE_READ_STREAM(std::FILE* f, std::string& data, Cp866& error);
// True when a file (or anything else) of that name exists.
bool FILE_EXISTS(const std::string& path);
