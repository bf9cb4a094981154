#pragma once
// Opening and writing the files of the frame File menu through the reader
// and writer hooks. The writer fills a buffer in memory, which goes to disk
// through file_write_atomic, so a failed write never damages an existing
// file. Failures are shown
// on message line 0 with a wait for a key.
#include "app/layer.h"
#include <cstdio>
#include <string>

#include "base/text.h"

namespace app {

using FileWriter = bool (*)(std::FILE*, const std::string& title, Cp866& error);
using FileReader = bool (*)(std::FILE*, std::string& title, Cp866& error);

// Runs `write` into memory and puts the text in place of `path`; false
// (reported) when anything failed, and then `path` is untouched.
bool file_write_safe(const std::string& path, FileWriter write, const std::string& title);

// Opens `name` (typed, or chosen) + `ext` (or `name` + the lower-case `ext` when only that
// exists) and runs `read` on it; false (reported) when the file does not
// exist, cannot be opened or the reader failed.
bool file_read(const Cp866& name, const std::string& ext, FileReader read, std::string& title);
// Opens the file at `path` (a real file name, as the file chooser gives it)
// and runs `read` on it; false (reported) as file_read.
bool file_read_path(const std::string& path, FileReader read, std::string& title);

// The view a scheme opens in: its stored view, fitted to its nodes with a
// margin of a tenth of their extent on every side (three tenths below, clear
// of the axes tripod), so that a node on the edge can still be picked. false (nothing changed) when the scheme has no
// stored view or no nodes.
bool scheme_view_open();
// The current view becomes the scheme's stored view (written with it).
void scheme_view_keep();

}  // namespace app
