#pragma once
// The settings file "TEK.DAT" in the current directory at start: line 2 names
// the working directory. Other lines are read and not used; fewer lines are
// not an error (a missing line reads as empty text).
#include "app/layer.h"
#include <istream>
#include <string>

#include "base/text.h"

namespace app {

// Working directory named by the settings text: line 2 without its line end
// and without one trailing "\" or "/". Empty when there is no second line.
std::string tek_workdir(std::istream& in);

// Reads "TEK.DAT" and changes into the directory of its line 2. A missing file
// or a directory that cannot be entered changes nothing and says nothing; a
// file that cannot be read (too big, a pipe or a device) changes nothing and
// gives the message to show.
Cp866 tek_apply();

}  // namespace app
