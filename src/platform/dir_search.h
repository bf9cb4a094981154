#pragma once
// Directory listing behind PF_FIND_FIRST / PF_FIND_NEXT, with the DOS-style
// patterns the file chooser uses ("*.RMT", "*.*", "A?C.*"). Linux file names
// keep their case, so names match without regard to case. A pattern may carry
// a folder in front ("dir/*.DXF"; "\" is taken as "/").
//
// Kinds: 0 the matching files (no folders, no hidden "." files); 1 every
// entry of "*.*" including folders; 2 the matching entries of every kind,
// hidden ones too; 3 the matching files and folders. ".." stands for the
// parent in the kinds that include folders; "." is never listed. Entries
// come in name order, so a listing does not depend on the file system. A
// folder that cannot be read finds nothing and gives the system's reason in
// the result's error.
#include "platform/layer.h"
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

void dirs_find_first(const char* pattern, int kind, PfFindResult& r);
void dirs_find_next(PfFindResult& r);

// The process's current folder, and changing it (false with the system's
// reason, the folder unchanged).
std::string dirs_current_dir();
bool dirs_change_dir(const char* path, std::string& reason);

// DOS pattern match: "*" any run, "?" one character, case-insensitive; a
// pattern ending in ".*" also matches a name without an extension.
bool dirs_match(std::string_view pattern, std::string_view name);

// Path of a file in the program's own folder.
std::string pf_program_file(const char* name);

}  // namespace platform
