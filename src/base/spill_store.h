#pragma once
// A store of fixed-size records: the first records in memory pages, the rest
// spilled into a scratch file of fixed-size records in the current directory.
// The owner chooses the record size, the page size and the most pages; pages
// are obtained when the owner asks (they read as zeros) and released by
// release(). The scratch file is created when the owner first needs it, stays
// open until release() or the end of the run, and is removed then only when
// this process created it. It is always created exclusively: a file or link
// that already stands at the name is neither emptied nor followed; the store
// then makes its file beside it under the name plus an unpredictable suffix. Nothing here prints or waits: every
// I/O failure comes back as a SpillStatus for the owner to report.
//
// Use: grow_to() the pages and reach them by record(i)/page(p); at the first overflow open_file(), then put(i)/get(i)
// (i >= mem_records() is file record i - mem_records() + file_origin), or read()/write() by file record number.
#include "base/layer.h"
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace base {

enum class SpillStatus {
  Ok,
  NotOpen,       // the scratch file was never created (or cannot be used)
  CreateFailed,  // the scratch file cannot be created or opened
  WriteFailed,   // a write did not reach the file (full disk, I/O error)
  ReadFailed,    // a read came back short (the file shrank, I/O error)
  NotWritten,    // a record at or beyond the end of what was written
};

class SpillStore {
 public:
  // name: the scratch file, relative to the current directory at creation.
  // file_origin: the file record that index mem_records() maps to in get/put.
  // cache_records: records of the file kept in one block in memory (0: none),
  // so that record-by-record access costs a system call per block; the file
  // space of a block is reserved before it is first written, so a full disk
  // is noticed at the write that no longer fits.
  SpillStore(std::string name, size_t record_size, int64_t page_records, int max_pages,
             int64_t file_origin = 0, int64_t cache_records = 0);
  ~SpillStore();
  SpillStore(const SpillStore&) = delete;
  SpillStore& operator=(const SpillStore&) = delete;

  // Frees the pages and closes the file (removed when this process created
  // it): the start-up state. The configuration stays.
  void release();

  // ---- Memory ----
  // Obtains one more page; false when max_pages are held or no memory.
  bool add_page();
  // Obtains pages until `records` records fit in memory; false when they
  // cannot (the pages obtained so far stay).
  bool grow_to(int64_t records);
  int pages() const { return int(pages_.size()); }
  int64_t mem_records() const { return int64_t(pages_.size()) * page_records_; }
  int64_t page_records() const { return page_records_; }
  size_t record_size() const { return record_size_; }
  // Page p (0 <= p < pages()): page_records() records one after another.
  void* page(int p) const { return pages_[size_t(p)]; }
  // Record i in memory, or nullptr when it lies beyond the pages held.
  void* record(int64_t i) const {
    if (i < 0 || i >= mem_records()) return nullptr;
    return pages_[size_t(i / page_records_)] + size_t(i % page_records_) * record_size_;
  }

  // ---- Scratch file ----
  // Changes the name used at the next creation; an open file of another name
  // is closed (and removed when ours) first.
  void set_name(const std::string& name);
  const std::string& name() const { return name_; }
  bool file_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // This process created the open file (it is removed at release).
  bool file_created() const { return created_pid_ != 0; }
  // Records 0..file_records()-1 have been written (or lie in holes between
  // written records and read as zeros).
  int64_t file_records() const { return end_; }
  // Creates the file when it is not open (never using one that was there).
  SpillStatus open_file();
  // Opens the file, or empties the open one: the file starts anew.
  SpillStatus renew_file();
  // count records from file record rec. A read that fails fills dst with
  // zeros; a write that fails leaves every other record as it was.
  SpillStatus read(int64_t rec, void* dst, int64_t count = 1);
  SpillStatus write(int64_t rec, const void* src, int64_t count = 1);
  // Writes the cached block to the file.
  SpillStatus sync();
  // Closes the file (removed when this process created it); pages stay.
  void close_file();

  // ---- Memory and file by index ----
  // Records i..i+count-1: those below mem_records() in memory, the others in
  // the file. get() fills the records it cannot read with zeros.
  SpillStatus get(int64_t i, void* dst, int64_t count = 1);
  SpillStatus put(int64_t i, const void* src, int64_t count = 1);

 private:
  SpillStatus create();
  SpillStatus file_read(int64_t rec, char* dst, int64_t count);
  SpillStatus file_write(int64_t rec, const char* src, int64_t count);
  SpillStatus cached_read(int64_t rec, char* dst, int64_t count);
  SpillStatus cached_write(int64_t rec, const char* src, int64_t count);
  SpillStatus load_block(int64_t block);
  SpillStatus flush_block();

  // Configuration.
  std::string name_;
  size_t record_size_;
  int64_t page_records_;
  int max_pages_;
  int64_t file_origin_;
  int64_t cache_records_;

  // Memory.
  std::vector<char*> pages_;
  // Pages are mapped in groups (one system call for many pages); pages of
  // the last group not yet handed out, and every group for the release.
  char* spare_ = nullptr;
  int spare_pages_ = 0;
  std::vector<std::pair<char*, size_t>> groups_;

  // File.
  int fd_ = -1;
  std::string path_;        // full name, so a change of directory does not matter
  std::string open_name_;   // the name it was opened under
  pid_t created_pid_ = 0;   // the process that created it; 0: not ours
  dev_t dev_ = 0;           // identity of the file we created
  ino_t ino_ = 0;
  int64_t end_ = 0;         // records written (see file_records)
  int64_t reserved_ = 0;    // bytes of file space reserved (cached stores)
  std::vector<char> cache_;
  int64_t cache_block_ = -1;
  bool cache_dirty_ = false;
};

}  // namespace base
