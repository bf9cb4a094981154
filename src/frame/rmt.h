#pragma once
// The frame data file (".RMT"): CP866 text, CR LF line ends. Always written
// as version 14; versions 1..14 are read. Reading appends the file's scheme to
// the model (node numbers shifted past the nodes already there) and replaces
// materials, section sizes and the stored display settings.
//
// Reading is all or nothing: a malformed file (early end, text where a number
// belongs, a count beyond a table's capacity, an unknown version) leaves the
// model, loads, materials, sections and settings exactly as they were and
// reports the file's line number and what was expected.
#include "frame/layer.h"
#include <cstdio>
#include <string>
#include <string_view>

#include "base/report.h"
#include "base/text.h"

namespace frame {

constexpr int rmt_version = 14;

// The largest magnitudes a file may hold: far beyond any real frame, far
// below what would overflow single precision in the analysis. The reader
// refuses a file with a larger value, so the writer refuses to write one
// and the entries refuse to take one.
constexpr double rmt_coord_max = 1e8;    // coordinates, prescribed displacements
constexpr double rmt_mass_max = 1e12;    // node masses
constexpr double rmt_load_max = 1e15;    // forces and moments
constexpr double rmt_factor_max = 1e6;   // load-case factors, turn angles
constexpr double rmt_size_max = 1e6;     // section dimensions
constexpr double rmt_setting_max = 1e9;  // display settings, allowable stress

// True when v is a finite number of at most `limit` in magnitude; the text
// that says it is not, as the reader says it (": число вне пределов ...").
bool rmt_within(double v, double limit);
Cp866 rmt_limit_text(double limit);
// Looks at every value the file would hold; false with a message naming the
// first that the reader would refuse (the node and coordinate, the case ...).
bool rmt_check(Cp866& error);

// The text of the scheme under the given title (CP866). A load-case count
// below 1 is set to 1 first.
std::string rmt_text(const std::string& title);
// Reads the text of a file into the model. On success `title` is the file's
// title and `note` may hold a remark for the user (data skipped); on failure
// `error` says what and where, and nothing has changed.
bool rmt_parse(std::string_view data, std::string& title, Cp866& error, Cp866& note);

// File versions: the write is atomic (an old file survives a failed write);
// the read sets the scheme title. Messages are CP866 and name the file; the
// remark of a read goes to `report` (line 0).
bool RMT_WRITE(const std::string& path, const std::string& title, Cp866& error);
bool RMT_READ(const std::string& path, Cp866& error, Reporter& report = silent_reporter());

// The same through a file the caller has opened (and closes): the whole text
// is written, or read to the end, then checked for input/output errors.
bool rmt_write_file(std::FILE* f, const std::string& title, Cp866& error);
bool rmt_read_file(std::FILE* f, std::string& title, Cp866& error, Reporter& report = silent_reporter());

}  // namespace frame
