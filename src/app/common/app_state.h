#pragma once
// Settings of the frame application that live for the whole run: the scheme
// name and extension, the show-geometry flag, the node limit derived from the
// matrix store, the drawing file extension and the values the frame menu
// remembers between its dialogues.
#include "app/layer.h"
#include <string>

#include "base/text.h"

namespace app {

struct AppState {
  std::string drawing_ext;   // ".SGA"
  std::string scheme_ext;    // ".RMT"
  Cp866 scheme_name;         // default file name of the frame File menu
  // The scheme's file name on disk (bytes, without extension) while the name
  // is still scheme_disk_shown, the name it was chosen or given as: a name
  // CP866 cannot show is shown with "?" but keeps writing to its own files.
  std::string scheme_disk;
  Cp866 scheme_disk_shown;
  int show_geometry = 1;     // 1: the drawing's own objects are drawn under the frame
  long long matrix_top = 0;  // highest matrix index held in memory (E)
  int node_limit = 0;        // largest node count the analysis accepts
  float text_height = 70.0f; // text height of the drawing
};

extern AppState g_app;

// Start-up values.
void app_reset();

// The scheme name of a file chosen or given: shown as program text, its
// files keep the name on disk (bytes, without extension).
void scheme_name_from_file(const std::string& disk_name);
// The file name (without extension) the scheme name stands for: the name on
// disk while the name is unchanged, else the name as typed.
std::string scheme_file_stem();

}  // namespace app
