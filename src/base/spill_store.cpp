#include "base/spill_store.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace base {

static_assert(sizeof(off_t) == 8, "scratch files need 64-bit offsets");

namespace {

// Full name of a scratch file, so that it is removed from the folder where it
// was created even after a change of directory.
std::string full_name(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  char dir[4096];
  if (!::getcwd(dir, sizeof dir)) return name;
  return std::string(dir) + "/" + name;
}

// True when records rec..rec+count-1 of `size` bytes have byte offsets that
// fit in 64 bits.
bool in_range(int64_t rec, int64_t count, size_t size) {
  return rec >= 0 && count >= 0 && rec <= INT64_MAX / int64_t(size) - count;
}

// Reads all `bytes` at `off`; answers the bytes read before the end of the
// file, or -1 after an error.
int64_t read_all(int fd, char* p, int64_t bytes, off_t off) {
  int64_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::pread(fd, p + done, size_t(bytes - done), off + off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Writes all `bytes` at `off`; answers the bytes written before an error.

int64_t write_all(int fd, const char* p, int64_t bytes, off_t off) {
  int64_t done = 0;
  while (done < bytes) {
    const ssize_t put = ::pwrite(fd, p + done, size_t(bytes - done), off + off_t(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += put;
  }
  return done;
}

}  // namespace

SpillStore::SpillStore(std::string name, size_t record_size, int64_t page_records, int max_pages,
                       int64_t file_origin, int64_t cache_records)
    : name_(std::move(name)),
      record_size_(std::max<size_t>(record_size, 1)),
      page_records_(std::max<int64_t>(page_records, 1)),
      max_pages_(std::max(max_pages, 0)),
      file_origin_(std::max<int64_t>(file_origin, 0)),
      cache_records_(std::max<int64_t>(cache_records, 0)) {}

SpillStore::~SpillStore() { release(); }

void SpillStore::release() {
  close_file();
  for (const auto& g : groups_) ::munmap(g.first, g.second);
  groups_.clear();
  pages_.clear();
  spare_ = nullptr;
  spare_pages_ = 0;
}

// ---- Memory ----

namespace {
constexpr int pages_per_group = 64;
}

bool SpillStore::add_page() {
  if (int(pages_.size()) >= max_pages_) return false;
  const size_t bytes = size_t(page_records_) * record_size_;
  if (spare_pages_ == 0) {
    // Anonymous memory reads as zeros and costs nothing until it is written;
    // small (not huge) system pages keep a sparsely written store from
    // occupying memory it never uses. A group of pages is one mapping; when
    // it cannot be had, a single page is tried.
    const int want = std::min(pages_per_group, max_pages_ - int(pages_.size()));
    for (int count : {want, 1}) {
      void* p = ::mmap(nullptr, bytes * size_t(count), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p == MAP_FAILED) continue;
#ifdef MADV_NOHUGEPAGE
      ::madvise(p, bytes * size_t(count), MADV_NOHUGEPAGE);
#endif
      groups_.emplace_back(static_cast<char*>(p), bytes * size_t(count));
      spare_ = static_cast<char*>(p);
      spare_pages_ = count;
      break;
    }
    if (spare_pages_ == 0) return false;
  }
  pages_.push_back(spare_);
  spare_ += bytes;
  --spare_pages_;
  return true;
}

bool SpillStore::grow_to(int64_t records) {
  while (mem_records() < records)
    if (!add_page()) return false;
  return true;
}

// ---- Scratch file ----

void SpillStore::set_name(const std::string& name) {
  if (fd_ >= 0 && open_name_ != name) close_file();
  name_ = name;
}

SpillStatus SpillStore::create() {
  path_ = full_name(name_);
  // Made exclusively and never through a link: whatever already stands at
  // the name (a file left by a killed run, someone's file, a planted link)
  // is neither emptied nor followed. The store then makes a file of its own
  // beside it under an unpredictable name.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0 && errno == EEXIST) {
    std::string alt = path_ + ".XXXXXX";
    fd_ = ::mkostemp(alt.data(), O_CLOEXEC);
    if (fd_ >= 0) path_ = alt;
  }
  if (fd_ < 0) {
    path_.clear();
    return SpillStatus::CreateFailed;
  }
  struct stat st;
  if (::fstat(fd_, &st) == 0) {
    created_pid_ = ::getpid();
    dev_ = st.st_dev;
    ino_ = st.st_ino;
  }
  open_name_ = name_;
  end_ = 0;
  reserved_ = 0;
  cache_block_ = -1;
  cache_dirty_ = false;
  return SpillStatus::Ok;
}

void SpillStore::close_file() {
  if (fd_ < 0) return;
  // Only the file this process created is removed, and only while the name
  // still leads to it (a child of a fork leaves its parent's file alone).
  bool remove = false;
  struct stat st;
  if (created_pid_ == ::getpid() && ::stat(path_.c_str(), &st) == 0)
    remove = st.st_dev == dev_ && st.st_ino == ino_;
  // Removed while still open: the system then drops what was never written
  // back instead of writing it out first.
  if (remove)
    ::unlink(path_.c_str());
  else
    flush_block();
  ::close(fd_);
  fd_ = -1;
  path_.clear();
  open_name_.clear();
  created_pid_ = 0;
  dev_ = 0;
  ino_ = 0;
  end_ = 0;
  reserved_ = 0;
  cache_.clear();
  cache_.shrink_to_fit();
  cache_block_ = -1;
  cache_dirty_ = false;
}

SpillStatus SpillStore::open_file() {
  if (fd_ >= 0) return SpillStatus::Ok;
  return create();
}

SpillStatus SpillStore::renew_file() {
  if (fd_ < 0) return create();
  cache_block_ = -1;  // the old contents are discarded, cached or not
  cache_dirty_ = false;
  end_ = 0;
  reserved_ = 0;
  if (::ftruncate(fd_, 0) == 0) return SpillStatus::Ok;
  // The descriptor no longer leads to a file that can be emptied: open our
  // file again by its name, if the name still leads to it; otherwise a new
  // file is made.
  const pid_t owner = created_pid_;
  const dev_t dev = dev_;
  const ino_t ino = ino_;
  ::close(fd_);
  fd_ = -1;
  created_pid_ = 0;
  if (owner == ::getpid()) {
    const int fd = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == dev && st.st_ino == ino && ::ftruncate(fd, 0) == 0) {
      fd_ = fd;
      created_pid_ = owner;
      return SpillStatus::Ok;
    }
    if (fd >= 0) ::close(fd);
  }
  return create();
}

SpillStatus SpillStore::read(int64_t rec, void* dst, int64_t count) {
  if (count <= 0) return SpillStatus::Ok;
  char* p = static_cast<char*>(dst);
  SpillStatus s;
  if (fd_ < 0)
    s = SpillStatus::NotOpen;
  else if (!in_range(rec, count, record_size_) || rec + count > end_)
    s = SpillStatus::NotWritten;
  else
    s = cache_records_ > 0 ? cached_read(rec, p, count) : file_read(rec, p, count);
  if (s != SpillStatus::Ok) std::memset(p, 0, size_t(count) * record_size_);
  return s;
}

SpillStatus SpillStore::write(int64_t rec, const void* src, int64_t count) {
  if (count <= 0) return SpillStatus::Ok;
  if (fd_ < 0) return SpillStatus::NotOpen;
  if (!in_range(rec, count, record_size_)) return SpillStatus::WriteFailed;
  const char* p = static_cast<const char*>(src);
  return cache_records_ > 0 ? cached_write(rec, p, count) : file_write(rec, p, count);
}

SpillStatus SpillStore::file_read(int64_t rec, char* dst, int64_t count) {
  const int64_t bytes = count * int64_t(record_size_);
  if (read_all(fd_, dst, bytes, off_t(rec) * off_t(record_size_)) != bytes) return SpillStatus::ReadFailed;
  return SpillStatus::Ok;
}

SpillStatus SpillStore::file_write(int64_t rec, const char* src, int64_t count) {
  const int64_t bytes = count * int64_t(record_size_);
  const int64_t done = write_all(fd_, src, bytes, off_t(rec) * off_t(record_size_));
  // Only whole records count as written.
  const int64_t whole = done / int64_t(record_size_);
  if (whole > 0) end_ = std::max(end_, rec + whole);
  return done == bytes ? SpillStatus::Ok : SpillStatus::WriteFailed;
}

SpillStatus SpillStore::flush_block() {
  if (!cache_dirty_ || cache_block_ < 0 || fd_ < 0) return SpillStatus::Ok;
  const int64_t bytes = int64_t(cache_.size());
  if (write_all(fd_, cache_.data(), bytes, off_t(cache_block_) * off_t(bytes)) != bytes)
    return SpillStatus::WriteFailed;  // kept dirty: nothing written is lost
  cache_dirty_ = false;
  return SpillStatus::Ok;
}

SpillStatus SpillStore::load_block(int64_t block) {
  if (cache_block_ == block) return SpillStatus::Ok;
  if (const SpillStatus s = flush_block(); s != SpillStatus::Ok) return s;
  const int64_t bytes = cache_records_ * int64_t(record_size_);
  cache_.resize(size_t(bytes));
  cache_block_ = -1;
  const int64_t got = read_all(fd_, cache_.data(), bytes, off_t(block) * off_t(bytes));
  if (got < 0) return SpillStatus::ReadFailed;
  std::memset(cache_.data() + got, 0, size_t(bytes - got));  // beyond the end: zeros
  cache_block_ = block;
  return SpillStatus::Ok;
}

SpillStatus SpillStore::cached_read(int64_t rec, char* dst, int64_t count) {
  const size_t R = record_size_;
  while (count > 0) {
    const int64_t block = rec / cache_records_, at = rec % cache_records_;
    if (at == 0 && count >= cache_records_) {
      // Whole blocks are read straight into dst in one call; the cached
      // block reaches the file first when it lies among them.
      const int64_t blocks = count / cache_records_;
      if (cache_block_ >= block && cache_block_ < block + blocks)
        if (const SpillStatus s = flush_block(); s != SpillStatus::Ok) return s;
      const int64_t bytes = blocks * cache_records_ * int64_t(R);
      const int64_t got = read_all(fd_, dst, bytes, off_t(block) * off_t(cache_records_ * int64_t(R)));
      if (got < 0) return SpillStatus::ReadFailed;
      std::memset(dst + got, 0, size_t(bytes - got));  // beyond the end: zeros
      rec += blocks * cache_records_;
      dst += size_t(bytes);
      count -= blocks * cache_records_;
      continue;
    }
    const int64_t take = std::min(count, cache_records_ - at);
    if (const SpillStatus s = load_block(block); s != SpillStatus::Ok) return s;
    std::memcpy(dst, cache_.data() + size_t(at) * R, size_t(take) * R);
    rec += take;
    dst += size_t(take) * R;
    count -= take;
  }
  return SpillStatus::Ok;
}

SpillStatus SpillStore::cached_write(int64_t rec, const char* src, int64_t count) {
  const size_t R = record_size_;
  const int64_t block_bytes = cache_records_ * int64_t(R);
  const int64_t last_block = (rec + count - 1) / cache_records_;
  if (last_block > INT64_MAX / block_bytes - 1) return SpillStatus::WriteFailed;
  // Reserve the space of every block touched before anything is changed
  // (reserved_: the blocks from the start of the file that are reserved).
  const int64_t need = (last_block + 1) * block_bytes;
  if (need > reserved_) {
    const int64_t from = std::max(reserved_, rec / cache_records_ * block_bytes);
    if (::posix_fallocate(fd_, off_t(from), off_t(need - from)) != 0) return SpillStatus::WriteFailed;
    if (from == reserved_) reserved_ = need;
  }
  const int64_t first = rec;
  while (count > 0) {
    const int64_t block = rec / cache_records_, at = rec % cache_records_;
    if (at == 0 && count >= cache_records_) {
      // Whole blocks go straight to the file in one call (their space is
      // reserved); a cached copy of one of them is superseded.
      const int64_t blocks = count / cache_records_;
      if (cache_block_ >= block && cache_block_ < block + blocks) {
        cache_block_ = -1;
        cache_dirty_ = false;
      }
      const int64_t bytes = blocks * block_bytes;
      const int64_t done = write_all(fd_, src, bytes, off_t(block) * off_t(block_bytes));
      if (done != bytes) {
        const int64_t whole = std::max<int64_t>(done, 0) / int64_t(R);
        end_ = std::max(end_, rec + whole);
        return SpillStatus::WriteFailed;
      }
      rec += blocks * cache_records_;
      src += size_t(bytes);
      count -= blocks * cache_records_;
      continue;
    }
    const int64_t take = std::min(count, cache_records_ - at);
    if (load_block(block) != SpillStatus::Ok) {
      if (rec > first) end_ = std::max(end_, rec);
      return SpillStatus::WriteFailed;
    }
    std::memcpy(cache_.data() + size_t(at) * R, src, size_t(take) * R);
    cache_dirty_ = true;
    rec += take;
    src += size_t(take) * R;
    count -= take;
  }
  end_ = std::max(end_, rec);
  return SpillStatus::Ok;
}

SpillStatus SpillStore::sync() { return flush_block(); }

// ---- Memory and file by index ----

SpillStatus SpillStore::get(int64_t i, void* dst, int64_t count) {
  char* p = static_cast<char*>(dst);
  if (i < 0) {
    if (count > 0) std::memset(p, 0, size_t(count) * record_size_);
    return SpillStatus::NotWritten;
  }
  const int64_t mem = mem_records();
  while (count > 0 && i < mem) {
    const int64_t take = std::min(count, page_records_ - i % page_records_);
    std::memcpy(p, record(i), size_t(take) * record_size_);
    i += take;
    p += size_t(take) * record_size_;
    count -= take;
  }
  return read(i - mem + file_origin_, p, count);
}

SpillStatus SpillStore::put(int64_t i, const void* src, int64_t count) {
  if (i < 0) return SpillStatus::WriteFailed;
  const char* p = static_cast<const char*>(src);
  const int64_t mem = mem_records();
  while (count > 0 && i < mem) {
    const int64_t take = std::min(count, page_records_ - i % page_records_);
    std::memcpy(record(i), p, size_t(take) * record_size_);
    i += take;
    p += size_t(take) * record_size_;
    count -= take;
  }
  return write(i - mem + file_origin_, p, count);
}

}  // namespace base
