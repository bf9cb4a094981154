/*
 * Drives a shell script through std::system to bring a private print scheduler up, let single jobs
 * print and take it down again. Script errors go to files in the test directory, whose text
 * becomes the skip reason or the test failure. start() must succeed before release() or run(),
 * which rely on the folder it set.
 */
#include "support/cups_scheduler.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/test_dir.h"

namespace {

const std::string script = std::string(RAMA_TEST_SUPPORT_DIR) + "/cups_scheduler.sh";

// Wraps s for the shell: an inner quote closes the string, adds an escaped quote and reopens it,
// so a'b becomes 'a'\''b'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Gives -1 when the shell could not be started or died from a signal, so neither passes for exit
// status 0.
int status_of(int raw) { return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

bool CupsScheduler::start(std::string& why) {
  stop();
  dir_ = test_dir() / "cups";
  // As root the scheduler's filters run as "lp", which must reach the folder.
  if (geteuid() == 0) chmod(test_dir().c_str(), 0711);
  const fs::path err = test_dir() / "cups_start.err";
  const int st = status_of(std::system(
      ("bash " + quoted(script) + " start " + quoted(dir_.string()) + " " + queue + " " + std::to_string(getpid()) + " 2> " + quoted(err.string()))
          .c_str()));
  std::string message = read_file(err);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  // Status 77 means skip; other nonzero statuses fail the test.
  if (st == 77) {
    why = message;
    return false;
  }
  if (st != 0) {
    ADD_FAILURE() << "the CUPS scheduler did not set up: " << message;
    why = message;
    return false;
  }
  running_ = true;
  const std::string socket = (dir_ / "cups.sock").string();
  // The variable reaches child processes, while cupsSetServer switches this process's own libcups.
  setenv("CUPS_SERVER", socket.c_str(), 1);
  cupsSetServer(socket.c_str());  // drops the connection to an earlier one
  return true;
}

std::string CupsScheduler::release(int job) {
  const fs::path out = test_dir() / ("job" + std::to_string(job) + ".pdf");
  const fs::path err = test_dir() / "cups_release.err";
  const int st = status_of(
      std::system(("bash " + quoted(script) + " release " + quoted(dir_.string()) + " " + queue + " " +
                   std::to_string(job) + " " + quoted(out.string()) + " 2> " + quoted(err.string()))
                      .c_str()));
  if (st != 0) {
    ADD_FAILURE() << "job " << job << ": " << read_file(err);
    return "";
  }
  return out.string();
}

int CupsScheduler::run(const std::string& command) const {
  return status_of(
      std::system(("CUPS_SERVER=" + quoted((dir_ / "cups.sock").string()) + " " + command + " > /dev/null").c_str()));
}

void CupsScheduler::stop() {
  if (!running_) return;
  running_ = false;
  if (std::system(("bash " + quoted(script) + " stop " + quoted(dir_.string())).c_str()) != 0) {
  }
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}
