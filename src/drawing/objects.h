#pragma once
// Drawing objects: variable-length records in the word store, chained by
// relative links. A record is a nine-word header, the kind's geometry words,
// its parameters (numbers of the objects it was built from) and the numbers
// of its text lines in the text store. Kinds with a display block (ARC, SPL,
// PLS) keep a copy of their outline after the record, so that a redraw needs
// no geometry.
//
// Making an object:
//   long a = begin_object(3, 0, 0);        // geometry, parameters, text lines
//   mas_put3(g_head.geom, x, y, z);
//   finish_object(Kind::point);             // kind set, counted, drawn
#include "drawing/layer.h"
#include <vector>

#include "base/hook.h"
#include "base/report.h"
#include "base/text.h"
#include "geometry/calculus.h"

namespace drawing {

// Object kinds (the attributes word keeps 0..63; 0..11 have table entries).
struct Kind {
static constexpr int none = 0;
static constexpr int point = 1;
static constexpr int line = 2;
static constexpr int arc = 3;
static constexpr int mlin = 4;
static constexpr int spline = 5;
static constexpr int plane = 6;
static constexpr int text = 7;
static constexpr int table_size = 12;
};

// Status of an object.
struct Status {
static constexpr int shown = 1;
static constexpr int blanked = 2;
static constexpr int deleted = 3;
};

constexpr int header_words = 9;
// Object numbers (and so parameters) are words of the store: exact up to
// 2^24 - 1. No object gets a larger number.
constexpr long object_number_max = 16777215;

// A record's header, decoded.
struct ObjHeader {
  long addr = 0;
  long next = 0;      // next link (relative)
  long disp = 0;      // display link (relative), 0: no display block
  int status = 1, kind = 0, colour = 15, level = 0;
  int sel = 0, set = 0;  // selection mark, set mark
  long number = 0;    // object number
  int command = 0, command2 = 0;
  int ngeom = 0, npar = 0, ntext = 0;
  int cs = 0;         // coordinate-system number
  // Derived addresses (locate_parts).
  long geom = 0, par = 0, text = 0;
  // geom, par and text from addr and the counts.
  void locate_parts() {
    geom = addr + header_words;
    par = geom + ngeom;
    text = par + npar;
  }
  long length() const { return header_words + ngeom + npar + ntext; }
};

// The attributes word: ((status * 64 + kind) * 64 + colour) * 256 + level.
inline long pack_attributes(int status, int kind, int colour, int level) {
  return ((long(status) * 64 + kind) * 64 + colour) * 256 + level;
}
void unpack_attributes(long w, int& status, int& kind, int& colour, int& level);

// The operations of one kind. Outline: the object's outline into the picture
// buffer. Extra: after a cached outline was drawn (the text). Data screen:
// shows and edits the object (the application installs the screens).
// Transform: a copy with the current transformation of the given type
// (drawing/copy.h) applied to its geometry, as a new record, finished and
// drawn (address of the copy, 0 when none). Cut: splits at a point
// into up to two new records (finished but not drawn: the caller erases the
// cut object and draws the pieces), answers their number and puts their
// addresses into pieces.
void kind_no_outline(long addr);
void kind_generic_screen(long addr);
long kind_no_transform(long addr, int type);
int kind_no_cut(long addr, Pt P, long pieces[2]);

struct KindOps {
  std::string short_name = "NIL";  // up to 8 characters
  Cp866 long_name;                 // up to 16 characters
  bool has_block = false;
  long created = 0;                // objects of the kind made since start-up
  Hook<void(long addr), kind_no_outline> outline;
  Hook<void(long addr), kind_no_outline> extra;
  Hook<void(long addr), kind_generic_screen> data_screen;
  Hook<long(long addr, int type), kind_no_transform> transform;
  Hook<int(long addr, Pt P, long pieces[2]), kind_no_cut> cut;
};

// A record that the construction under way changed in place (rewrote,
// blanked or deleted): its words from the attributes to the end of its
// geometry as they were before.
struct KeptRecord {
  long addr = 0;
  std::vector<float> words;
};
constexpr int kept_records_max = 16;

struct ObjectsState {
  KindOps kind[Kind::table_size];
  std::vector<KeptRecord> kept;  // of the last construction, at most kept_records_max
  ObjHeader head;       // the header read last
  long next = 0;        // iterator: the next record's address
  int last_kind = 0;    // kind of the last object finished; 0 after undo
  int cs = 0;           // coordinate-system number given to new objects
  int select_all = 1;   // 1: every object is drawn; else only those of the set
  bool drawing_on = true;  // finish draws the new object (off in bulk work)
};

extern ObjectsState g_objects;

// Start-up: the kind table with its seven registered kinds.
void objects_reset();
// After Clear drawing.
void objects_cleared();

void read_header(long addr);
void write_header(long addr);
// Status, kind, colour, level of a record.
void read_attributes(long addr, int& status, int& kind, int& colour, int& level);
void set_attributes(long addr, int colour, int level, int status);
void set_kind(long addr, int kind);

// New record at the end, made current; the text lines start as " ".
long begin_object(int ngeom, int npar, int ntext);
// Sets the kind of the current record, counts it and draws it.
void finish_object(int kind);
// Recomputes the display block (at the end when new, else in place) and draws.
void finish_in_place(long addr, bool is_new);
// Draws a record (erase: in colour 0), dotted while it is selected.
void draw_object(long addr, bool erase = false);
// The picture buffer emptied and filled with the record's outline (from its
// display block when it has one), in the given colour; not flushed.
void object_outline(long addr, int colour = 15);
// The same for a header just read (saves reading it again).
void object_outline_of(const ObjHeader& head, int colour = 15);
// Every visible object (select.h), in store order, until a key waits; then
// the field of the show switches.
void draw_all_objects();
void mark_object(long addr);
void unmark_object(long addr);
// Status 3 and erased from the screen.
void delete_object(long addr);
// Removes the objects of the last construction; false (with the message)
// when there is none.
bool undo_last(Reporter& rep);
// The objects begun between these two form one construction: undo_last
// removes them together.
void construction_begin();
void construction_end();
// Inside a construction: the record at addr is about to be changed in place
// (rewritten with as many geometry words, blanked or deleted); undo_last of
// this construction puts it back as it was. A construction that makes no
// record keeps nothing.
void construction_keep(long addr);
// The undo of Ctrl-D (WID_DELLAST), through the display's reporter.
void undo_last_key();

// Kind and object number of a record.
int kind_of(long addr);
long number_of(long addr);
// The geometry words of a record.
std::vector<float> geometry_of(long addr);
// The outline of a record: polyline k (1-based, the first by default; 0,
// the text of an outline, is taken as 1) that it puts into the picture
// buffer; the picture buffer is left empty.
PointList outline_of(long addr, int k = 1);
// ARC and SPL outlines are smooth: intersections and tangents on them are
// refined.
bool smooth(long addr);

long find_by_number(long n);
// Parameters of a record: element 0 is the count.
std::vector<long> get_parameters(long addr);
// Replaces the parameter list (count = list[0]), moving the later records.
// A change of count packs the drawing first: addr follows its record.
bool set_parameters(long& addr, const std::vector<long>& list);

// Geometry words onto the formula stack / a new record from the stack.
bool load_geometry(long addr);
long store_geometry(int ngeom, int npar = 0, int ntext = 0);

// Rewrites the store without display blocks; deleted objects stay.
bool pack_drawing();
// Pack, then every display block rebuilt.
bool regenerate_drawing();

// Text line k (0-based) of a record.
Cp866 object_text(long addr, int k = 0);

// Registration of the kinds (one file each).
void register_point(KindOps& k);
void register_line(KindOps& k);
void register_arc(KindOps& k);
void register_mlin(KindOps& k);
void register_spline(KindOps& k);
void register_plane(KindOps& k);
void register_text(KindOps& k);

// Copy of a record with its geometry mapped (the transform of every kind):
// roles gives, per geometry word group, how it is mapped: a point (three
// words) by TRANSFORM_POINT, a vector by TRANSFORM_VECTOR, a direction by
// TRANSFORM_VECTOR and then brought back to the length it had (an arc's
// unit axes, a plane's axes whose length is its hatch step), a length by
// TRANSFORM_LENGTH; the other words are kept. The copy keeps the colour,
// level and command code; while a copy runs (copy_number_of) it gets the
// number of its copy and its parameters name the copies.
enum class WordRole { Point, Vector, Direction, Length, Keep };
long transform_copy(long addr, int type, const std::vector<WordRole>& roles);

// The store's counters at a moment: drawing_rollback drops every record and
// string made after it (the words beyond the end are not looked at again).
struct DrawingMark {
  long end, current, previous, count, number, text_free;
  int strings, last_kind;
  bool prev_valid;
  long created[Kind::table_size];
};
DrawingMark drawing_mark();
void drawing_rollback(const DrawingMark& mark);

// A piece of a cut object: a new record of the source's kind, colour and
// level with the given geometry, finished without being drawn; 0 when the
// store refused it.
long cut_piece(long src, const std::vector<float>& geom);

}  // namespace drawing
