#pragma once
// The command-line argument names a frame data file. It is split into
// directory, name and extension; "/", "\" and ":" all separate directories.
// Names keep their full length and case.
#include "app/layer.h"
#include <string>
#include <string_view>

namespace app {

struct SchemeArg {
  std::string dir;   // directory to change into ("" none), "/" separators
  std::string name;  // scheme name: the text between the directory and the extension
  std::string ext;   // extension with its ".", "" when none (a lone "." counts as none)
  bool opens = false;  // the extension is one a scheme is read from
};

SchemeArg scheme_arg_split(std::string_view arg);

// Path of the scheme file `name` + ".RMT" (relative to the current
// directory), or of `name` + ".rmt" when only that one exists, or else of the
// one regular file in the same directory whose name equals `name` + ".RMT"
// in any mix of Latin capitals and small letters (the first in byte order
// when several do); "" when there is none. The extension given is the
// upper-case one (".RMT", ".NSC").
std::string scheme_file_find(const std::string& name, const std::string& ext);

}  // namespace app
