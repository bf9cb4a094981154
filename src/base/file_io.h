#pragma once
// Whole-file input and output for the scheme files. A write goes to a
// temporary file in the target's directory, is flushed to disk and then
// renamed over the target, so a failed write leaves any old file as it was.
#include "base/layer.h"
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace base {

// Writes data to path atomically; on failure returns false with a message
// (CP866) and removes the temporary file. The temporary file is created
// exclusively under an unpredictable name beside the target; the file keeps
// its permissions; a path that is a symbolic link has its target rewritten
// and stays a link. Temporaries that a killed save left are removed.
bool file_write_atomic(const std::string& path, std::string_view data, Cp866& error);
// The same for a file of a fixed name in the working folder (a log, the
// definitions file), where anyone who may write into the folder could have
// put a link: the name itself is replaced, never the file a link there
// points to; a new file is readable by its owner only (0600), a regular file
// of the same owner keeps its mode.
bool file_write_private(const std::string& path, std::string_view data, Cp866& error);
// Writes a set of files that belong together: every one is written in full
// to its temporary file first, and only when all are complete are they
// renamed into place. On failure no file of the set has changed and error
// names the file and the reason.
struct FileText {
  std::string path;
  std::string_view data;
};
bool file_write_set(const std::vector<FileText>& files, Cp866& error);
// The same for files whose text is made while it is written: `next` appends
// the next part of the text to `block` and returns false once the text is
// complete; the block is written out whenever it holds 1 MB, so a large
// file is never held whole in memory.
struct FileStream {
  std::string path;
  std::function<bool(std::string& block)> next;
};
bool file_write_set(const std::vector<FileStream>& files, Cp866& error);
// Makes a folder and the folders above it that are missing; false with a
// message naming the folder and the reason.
bool make_folders(const std::string& dir, Cp866& error);
// Neither writer replaces a pipe, a device or a socket standing at the name
// (nor a directory): they refuse with a message naming it.

// Opens a regular file for reading; a pipe, a device or a directory is
// refused without waiting for a writer of a pipe. nullptr when refused or
// not opened: `why` gives the reason (without the name) and errno is set
// (ENOENT for a missing file).
std::FILE* file_open_read(const std::string& path, Cp866& why);
// Opens a file for writing from its start (created when missing), for a
// record written while the program runs (a transcript, a key log); finished
// files go through the writers above. A pipe, a device or a directory at the
// name is refused without being opened or emptied; nullptr with the reason.
std::FILE* file_create_stream(const std::string& path, Cp866& why);
// Reads the whole file (as file_open_read, at most 64 MB); false with a
// message when it cannot be opened or read.
bool file_read_all(const std::string& path, std::string& data, Cp866& error);
// Reads an open stream to its end (the same size limit).
bool file_read_stream(std::FILE* f, std::string& data, Cp866& error);
// True when a regular file of that name exists and is write-protected: no
// write permission for its owner, for anyone, or for this process.
bool file_write_protected(const std::string& path);
// True when a file (or anything else) of that name exists.
bool file_exists(const std::string& path);

}  // namespace base
