/*
 * Reads a whole folder at once into one process-wide list, sorts it, and then hands out one entry
 * per call. dirs_find_first rebuilds the list and gives its first entry, dirs_find_next gives the
 * following ones, so starting another search ends the earlier one. Both give found = -1 when no
 * entry is left. The remaining functions query or change the working folder and locate files
 * beside the executable.
 */
#include "platform/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cctype>
#include <vector>

namespace platform {

namespace {

struct DirSearch {
  std::vector<PfFindResult> found;
  size_t next = 0;
};
DirSearch g_search;

// Only the last "*" is remembered: on a mismatch it takes one more character and matching restarts
// behind it. With "*.RMT" and "a.b.rmt" the first dot matches, "b" fails against "R", and the star
// grows until the second dot fits.
bool glob(std::string_view p, std::string_view n) {
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  const auto eq = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && eq(p[pi], n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

void deliver(PfFindResult& r) {
  if (g_search.next < g_search.found.size()) {
    r = g_search.found[g_search.next++];
  } else {
    r = PfFindResult{};
    r.found = -1;
  }
}

}  // namespace

bool dirs_match(std::string_view pattern, std::string_view name) {
  if (glob(pattern, name)) return true;
  const bool dos_any_ext = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  // "README" fails "*.*" for want of a dot, so it is tried again as "README.".
  return dos_any_ext && name.find('.') == std::string_view::npos && glob(pattern, std::string(name) + ".");
}

void dirs_find_first(const char* pattern_c, int kind, PfFindResult& r) {
  g_search = DirSearch{};
  std::string pattern = pattern_c ? pattern_c : "";
  std::replace(pattern.begin(), pattern.end(), '\\', '/');
  std::string dir = ".";
  const size_t slash = pattern.rfind('/');
  if (slash != std::string::npos) {
    dir = slash == 0 ? "/" : pattern.substr(0, slash);
    pattern = pattern.substr(slash + 1);
  }
  // A path ending in a slash leaves no pattern, and kind 1 drops the given one but keeps its
  // folder.
  if (kind == 1 || pattern.empty()) pattern = "*.*";
  const bool folders = kind != 0;
  const bool hidden = kind == 2;
  std::string error;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == ".") continue;
      if (name != ".." && name[0] == '.' && !hidden) continue;
      if (!dirs_match(pattern, name)) continue;
      struct stat st {};
      // stat follows links, so a link to a folder counts as a folder and a dangling link is
      // skipped.
      if (stat((dir + "/" + name).c_str(), &st) != 0) continue;
      const bool is_dir = S_ISDIR(st.st_mode);
      if (is_dir ? !folders : !S_ISREG(st.st_mode)) continue;
      PfFindResult f;
      f.name = name;
      f.size = is_dir ? 0 : static_cast<int64_t>(st.st_size);
      f.time = static_cast<int64_t>(st.st_mtime);
      f.found = 0;
      f.is_dir = is_dir;
      g_search.found.push_back(std::move(f));
    }
    closedir(d);
  } else {
    error = std::strerror(errno);
  }
  std::sort(g_search.found.begin(), g_search.found.end(),
            [](const PfFindResult& a, const PfFindResult& b) { return a.name < b.name; });
  deliver(r);
  // deliver overwrites the whole result, so the error goes in afterwards.
  r.error = error;
}

void dirs_find_next(PfFindResult& r) { deliver(r); }

std::string dirs_current_dir() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool dirs_change_dir(const char* path, std::string& reason) {
  if (::chdir(path ? path : "") == 0) return true;
  reason = std::strerror(errno);
  return false;
}

std::string pf_program_file(const char* name) {
  std::string dir = ".";
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminating zero, so the returned length bounds the string; on failure the
  // folder stays ".".
  if (n > 0) {
    std::string exe(buf, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash != std::string::npos) dir = exe.substr(0, slash == 0 ? 1 : slash);
  }
  if (dir.back() != '/') dir += '/';
  return dir + (name ? name : "");
}

}  // namespace platform
