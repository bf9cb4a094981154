#pragma once
// The drawing's two stores.
//
// The word store MAS: one flat array of single-precision words addressed
// from 0. The first words lie in memory pages (one from start-up, more added
// one at a time up to a limit); the words above the memory part (above NMAS)
// spill into the scratch file "MAS.TMP", word i being its record i - NMAS.
// Word 0 holds the end address of the drawing, the object records follow
// from word 1 (objects.h).
//
// The text store: strings one after another, each a length byte and its
// characters, at positions from 1; positions below the buffer size lie in
// memory, position p from the buffer size upward is record p - size of
// "TXT.TMP". Strings are numbered 1, 2, 3 ... in the order they were added.
//
// Both scratch files are created at the first overflow and removed at the end
// of the run when this process created them. A read or write that fails
// (a full disk) is shown once per operation on the message lines, naming the
// file and the error, and marks the operation failed (store_failed()): the
// drawing-level operations then put the drawing back as it was before them.
//
//   MAS_PUT(i, v);  float v = MAS_GET(i);  int n = mas_get_int(i);
//   int s = TXT_PUT(T("text"));  Cp866 t = TXT_GET(s);
#include "drawing/layer.h"
#include <cstdint>
#include <memory>

#include "base/spill_store.h"
#include "base/text.h"
#include "geometry/formula.h"

namespace drawing {

// The sizes of the stores: the start-up values are the program's; tests make
// them small so that the overflow paths are reached quickly.
struct StoreLimits {
  int page_words = 5400;       // words per memory page
  int max_added_pages = 200;   // pages added to the first one at most
  int text_buffer = 8000;      // text positions 1 .. text_buffer - 1 in memory
};

struct StoreState : WordStore {
  StoreLimits limits;
  std::unique_ptr<SpillStore> mas;   // records of 4 bytes; file record 1 = word NMAS + 1
  std::unique_ptr<SpillStore> text;  // records of 1 byte
  // The memory pages as float arrays (the fast path of MAS_GET/MAS_PUT).
  std::vector<float*> page;
  long NMAS = 0;  // NMAS: highest word index held in memory

  // Drawing-level counters kept beside the store.
  long end = 1;        // end address: first free word after the last object
  long current = 1;    // the record written last
  long previous = 1;   // current before the last new record was begun
  long count = 0;      // objects created ("Объектов")
  long number = 0;     // counter from which the next object number is drawn
  int strings = 0;     // strings in the text store
  long text_free = 1;  // first free text position
  // The string found last and its position: a lookup of a later string
  // walks on from it rather than from the first (0: none).
  int text_hint_n = 0;
  long text_hint_p = 1;

  // The operation under way failed on a scratch file (shown once).
  bool failed = false;

  float word_get(long index) override;
  void word_put(long index, float value) override;
};

extern StoreState g_store;

// Start-up state with the program's limits: one page cleared, NMAS at the
// page's last word, no scratch files (those this process made are removed),
// empty drawing.
void store_reset();
// The same with other limits (tests).
void store_configure(const StoreLimits& limits);
// End of the run: pages and buffer released, scratch files removed when ours.
void store_release();

// MAS_PUT: stores word i; adds pages or creates "MAS.TMP" when i lies above
// the memory part.
void MAS_PUT(long i, float v);
// MAS_GET: word i; 0.0 (after a message and a key) above the memory part
// while "MAS.TMP" does not exist.
float MAS_GET(long i);
// Word i rounded to the nearest integer, halves to even.
long mas_get_int(long i);
void mas_get3(long i, float& x, float& y, float& z);
// Words i .. i+n-1 into out (as MAS_GET reads them, in one read of the
// scratch file when they lie there).
void mas_get_words(long i, float* out, long n);
// Words i .. i+n-1 from src (as MAS_PUT stores them: the pages added or the
// scratch file opened for the last word first, then one write of the
// scratch file for the words that lie there).
void mas_put_words(long i, const float* src, long n);
void mas_put3(long i, float x, float y, float z);
// Words i .. i+n-1 onto the formula stack in ascending order; false when
// the stack has no room (nothing pushed).
bool mas_push(long i, int n);
// n values from the formula stack: the first popped to i+n-1, the last to i.
bool mas_pop(long i, int n);

// TXT_PUT: appends a string (at most 255 characters are kept); its number.
int TXT_PUT(const Cp866& s);
// TXT_GET: string n (empty when there is none).
Cp866 TXT_GET(int n);
// TXT_SET: replaces string n; the strings after it move by the difference.
void TXT_SET(int n, const Cp866& s);
// One byte of the text store at position p (tests and the drawing file).
int txt_byte(long p);

// Clear drawing: no objects, no strings, counters back to the start; the
// pages and scratch files stay.
void drawing_clear();

// Iteration over the records in store order:
//   drawing_start();  while (drawing_next()) { ... g_objects.head ... }
void drawing_start();
bool drawing_next();

// Starts an operation that may fail on a scratch file: clears the failure
// flag. store_failed() tells whether anything failed since.
inline void store_begin_op() { g_store.failed = false; }
inline bool store_failed() { return g_store.failed; }

// The information line of the Data menu (lang 0 Russian, else English).
Cp866 store_info_line(int lang);

}  // namespace drawing
