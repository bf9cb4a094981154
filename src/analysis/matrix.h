#pragma once
// The matrix store: a dense, row-major, double-precision matrix addressed
// entry by entry. Entries live in fixed pages of 16380 doubles obtained once;
// entries whose linear index lies above `top` live in the scratch file
// "MAT.TMP" (8-byte records, record k - top for index k, record 0 unused).
//
// Rows above n are addressable too: row n + s holds the saved row of support
// s, at linear indices n*(n+s-1)+j. Those of them that lie above `top` are
// kept in memory of their own (pages obtained by the set-up when first
// needed), not in the file; only when that memory cannot be had do they
// follow the matrix into the file.
//
// Compact rows: once the set-up knows, from the element connectivity, which
// columns of each row 1..n can ever hold anything but zero (mat_plan_rows),
// the entries of those column windows live one row after another in one
// dense area of their own (base::DenseArea) instead of at the row's place in
// the pages. A frame's rows are short beside n, so the pages would be
// touched a few entries per 4 KB; the compact rows fill every page they touch
// and are obtained 2 MB at a time. Every entry stays addressable as before:
// one outside its row's window is in the pages or the file as always.
//
// Besides the entries, the store keeps two kinds of bookkeeping so that the
// hot paths never look at entries they can know are zero:
//  - which 256-entry chunks of the pages were ever written since they were
//    last cleared (so that clearing the matrix clears only those), and
//  - while `env_valid`, the envelope of every row 1..n + saved rows of the
//    current matrix: rowlo[i]..rowhi[i] holds every entry of row i whose bits
//    are not zero, colhi[j] is at least the last such row 1..n of column j.
//    Everything outside the envelopes is +0.
#include "analysis/layer.h"
#include <cstdint>
#include <string>
#include <vector>

#include "base/dense_area.h"
#include "base/hook.h"
#include "base/report.h"
#include "base/spill_store.h"

namespace analysis {

constexpr int mat_page = 16380;       // entries per page
constexpr int mat_page_cap = 20000;   // size of the page table
constexpr int mat_budget = 10000;     // equations the start-up allocation aims at
constexpr int mat_min_pages = 23;     // taken even under a tight memory limit: a frame of 100 nodes
// 256-entry chunks for the written-chunk marks. The pages are mapped 64 at
// a time, so every other group starts half a system page (2048 bytes) off
// the 4096-byte grid of the entries: chunks of 2048 bytes never reach into
// a system page that nothing was written to, and clearing a written chunk
// never makes the system supply a fresh page (larger chunks did: about 20 MB
// more on the second run of a 1 660-node frame).
constexpr int mat_chunk_shift = 8;

// Obtains one more page for the store; false when no memory can be had.
bool mat_default_add_page();

// Defaults of MAT_GETB and MAT_PUTB: say that no procedure is installed.
float mat_default_getb(int row, int col);
void mat_default_putb(int row, int col, float value);

struct MatStore {
  // The pages (obtained once, 16380 entries each) and the scratch file of
  // 8-byte records; the file is emptied by every set-up that needs it and
  // removed at release when this process created it.
  SpillStore store{"MAT.TMP", sizeof(double), mat_page, mat_page_cap};
  int64_t top = -1;      // highest linear index held in memory
  int lo = 1, hi = 0;    // row/column bounds set by the set-up

  std::string tmp_name = "MAT.TMP";  // scratch file name used by the next set-up
  int64_t disk_dirty_lo = 0, disk_dirty_hi = -1;  // records written since creation
  bool fault = false;        // an I/O fault since the last set-up

  std::vector<uint8_t> dirty;  // one mark per 256-entry chunk of the pages

  // Saved rows above top: entries from linear index `saved_base` on, in
  // pages of their own (never in a file of their own).
  SpillStore saved{"", sizeof(double), mat_page, mat_page_cap};
  int64_t saved_base = 0;      // max(top, n*n) + 1 after the set-up
  int64_t saved_cap = 0;       // entries held there for the current set-up
  std::vector<uint8_t> saved_dirty;
  int64_t file_end = 0;        // last linear index held in the file

  // The factor of the last solution, for solving again with other
  // right-hand sides (mat_solve_again): the reciprocal of every pivot; the
  // multipliers stay in the lower part of the rows. factor_n is 0 when no
  // factor is kept (a set-up, a clearing or a fault since).
  std::vector<double> recip;
  int factor_n = 0;

  // Work areas of the solution kept from run to run, so that a repeated
  // run writes into memory it already has instead of having new memory
  // mapped and faulted in: the right-hand sides in double (the solver's
  // working copy), the extended-precision products and the corrections of
  // the refinement. Freed by mat_work_release and mat_release.
  std::vector<double> rhs_work, corr_work;
  std::vector<long double> wide_work;

  // The compact rows of the current set-up (win_n = n; 0: none): entry
  // (i, j) with wlo[i] <= j <= whi[i] is entry woff[i] + j - wlo[i] of the
  // area; win_used entries are laid out, win_dirty when any was written
  // since the area was last cleared.
  base::DenseArea win;
  int win_n = 0;
  std::vector<int> wlo, whi;
  std::vector<int64_t> woff;
  int64_t win_used = 0;
  bool win_dirty = false;

  int saved_rows = 0;  // rows above hi held for the supports
  bool env_valid = false;
  std::vector<int> rowlo, rowhi;  // rows 1..hi + saved_rows
  std::vector<int> colhi;         // columns 1..hi

  // Right-hand sides B(row, column), single precision; the solver reaches
  // them only through these procedures.
  Hook<float(int row, int col), mat_default_getb> MAT_GETB;
  Hook<void(int row, int col, float value), mat_default_putb> MAT_PUTB;
  // How the start-up obtains each page (a test makes it fail).
  Hook<bool(), mat_default_add_page> add_page;

  // Where the store's faults go: the reporter of the last set-up (silent
  // after a reset).
  Reporter* report = &silent_reporter();
};

extern MatStore g_matrix;

// Obtains the pages, one at a time, while pages * 16380 < budget^2 and fewer
// than max_pages (at most 20000) are held; a failed allocation ends the loop
// quietly, and a quarter of the pages is given back so that the rest of the
// program finds memory. Under an address-space limit only the pages that
// leave a fifth of it (at least 128 MB) for the rest are tried. Does
// nothing when pages are already held. top follows.
void mat_alloc(int budget = mat_budget, int max_pages = mat_page_cap);
// Frees the pages, closes "MAT.TMP" and removes it when this process created
// it (program exit).
void mat_release();
// top: the highest linear index held in memory.
int64_t mat_capacity();
// Largest node count whose n x n matrix fits in memory: trunc(sqrt(top)) div 6,
// at most max_nodes.
int mat_node_limit(int max_nodes);

// Frees the work areas of the solution (the pages stay): for a program
// that runs no further analysis.
void mat_work_release();

// Start-up state: releases the pages, the saved rows and the scratch file
// (mat_release) and puts the bounds, the hooks, the file name and the fault
// flag back.
void mat_reset();

// Set-up before each solution (obtains the pages first if start-up did not):
// the size report as progress lines 0..2 of `report` (which also receives
// the store's faults until the next set-up or reset), the
// scratch file (created anew) when the n x n matrix plus `saved_rows` support
// rows do not fit in memory, lo = 1 and hi = n. Entries are not cleared.
// Returns false after an I/O fault on the scratch file.
bool mat_setup(int n, int saved_rows = 0, Reporter& report = silent_reporter());

double MAT_GET(int i, int j);
void MAT_PUT(int i, int j, double v);

// Installs the right-hand-side procedures.
void mat_install_b(float (*get)(int row, int col), void (*put)(int row, int col, float value));

// True when an I/O fault on "MAT.TMP" happened since the last set-up.
bool mat_fault();

// Lays rows 1..n (n must be hi) out compactly: row i keeps the entries of
// columns lo[i]..hi[i] (indices 1..n of the vectors) in the dense area.
// The entries of the windows then read +0, whatever the pages held there; the
// caller clears the rows (mat_clear_rows) next, as before every assembly.
// Nothing is laid out (false) when the n x n matrix does not fit in the pages
// (its layout in pages and file stays), under an address-space limit (the
// pages have left the rest of the program only its share) or when the area
// cannot be had. Until the next set-up or reset.
bool mat_plan_rows(int n, const std::vector<int>& lo, const std::vector<int>& hi);

// Rows 1..n := 0 (only chunks that were written are touched), then the
// envelopes are reset to empty rows (the saved rows to whole rows) and
// become valid. n must be hi.
void mat_clear_rows(int n);

// ---- Span access for the solver and the supports (linear indices) ----
int64_t mat_index(int i, int j);
// Pointer to entries L..L+cnt-1 when they all lie in one memory page, else
// nullptr. With `write`, the chunks are marked as written.
double* mat_direct(int64_t L, int64_t cnt, bool write);
// The same for entries (i, j)..(i, j+cnt-1) of one row: the compact row at
// once, without a division.
double* mat_row_direct(int i, int j, int cnt, bool write);
// Copies entries L..L+cnt-1 out of / into the store, memory and file alike.
// False after an I/O fault (the fault is reported once on line 0).
bool mat_read_span(int64_t L, double* buf, int64_t cnt);
bool mat_write_span(int64_t L, const double* buf, int64_t cnt);
// Entries L..L+cnt-1 := +0; in memory only chunks that were written are touched.
bool mat_zero_span(int64_t L, int64_t cnt);
// Widens the envelope of row i (1..hi + saved rows) to hold column j.
void mat_env_note(int i, int j);

}  // namespace analysis
