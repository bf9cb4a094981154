#pragma once
// Opening and writing the files of the frame File menu. A file is written to
// a scratch file beside the target and renamed over it only when the writer
// succeeded and everything reached the disk, so a failed write never damages
// an existing file.
#include <cstdio>
#include <string>

// Runs `write` on a new scratch file and puts it in place of `path`. On any
// failure the scratch file is removed, `path` is untouched, line 0 says what
// failed (unless the writer already did) and the result is false.
bool FILE_WRITE_SAFE(const std::string& path, bool (*write)(std::FILE*, const std::string&),
                     const std::string& title);

// Opens `name` + `ext` (or `name` + the lower-case `ext` when only that
// exists) for reading and runs `read` on it. false, with a message on line 0
// and a wait for a key, when the file does not exist or cannot be opened; false
// without a message when the reader failed (it reported itself).
bool FILE_READ(const std::string& name, const std::string& ext,
               bool (*read)(std::FILE*, std::string&), std::string& title);

bool FILE_EXISTS(const std::string& path);
