/*
 * Splits a command-line argument into directory, name and extension, and finds a scheme's file on
 * disk. The split works on text alone; only the search touches the file system. The search tries
 * two exact spellings first and scans the directory only when both fail.
 */
#include "app/common/scheme_arg.h"

#include <cctype>
#include <dirent.h>
#include <sys/stat.h>

namespace app {

namespace {
bool is_sep(char c) { return c == '/' || c == '\\' || c == ':'; }

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

SchemeArg scheme_arg_split(std::string_view arg) {
  SchemeArg r;
  size_t cut = 0;  // first character after the last separator
  for (size_t i = 0; i < arg.size(); ++i)
    if (is_sep(arg[i])) cut = i + 1;
  std::string dir(arg.substr(0, cut));
  std::string_view rest = arg.substr(cut);

  // A drive letter has no meaning here: "D:\WORK\" is the directory "\WORK\".
  if (dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':')
    dir.erase(0, 2);
  for (char& c : dir)
    if (c == '\\') c = '/';
  // "a/b/" -> "a/b"; the root stays "/".
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  r.dir = dir;

  // The last dot splits, so "A.B.RMT" gives name "A.B" and ext ".RMT"; dots in the directory part
  // are not seen here.
  size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    r.name = std::string(rest);
  } else {
    r.name = std::string(rest.substr(0, dot));
    r.ext = std::string(rest.substr(dot));
    if (r.ext == ".") r.ext.clear();
  }
  // Mixed case such as ".Rmt" leaves opens false.
  r.opens = r.ext.empty() || r.ext == ".RMT" || r.ext == ".rmt";
  return r;
}

std::string scheme_file_find(const std::string& name, const std::string& ext) {
  if (name.empty()) return {};
  std::string upper = name + ext;
  if (is_regular_file(upper)) return upper;
  std::string low = name + lower(ext);
  if (is_regular_file(low)) return low;
  // A case-sensitive file system: "portal" finds PORTAL.RMT, "PORTAL" finds
  // portal.rmt.
  const size_t slash = upper.rfind('/');
  // Keeps the trailing slash, so dir + n is a complete path; empty means the current directory.
  const std::string dir = slash == std::string::npos ? std::string() : upper.substr(0, slash + 1);
  const std::string want = lower(upper.substr(dir.size()));
  std::string found;
  if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      // readdir promises no order, so keeping the smallest name makes the choice repeatable; the
      // file check comes last, for matching names only.
      if (lower(n) == want && (found.empty() || n < found) && is_regular_file(dir + n)) found = n;
    }
    ::closedir(d);
  }
  return found.empty() ? std::string() : dir + found;
}

}  // namespace app
