#pragma once
// A CUPS scheduler of the test's own (tests/support/cups_scheduler.sh): its
// files in a folder of the test's directory, its socket there, one default
// queue writing PDF on A4 that holds every job until the test releases it.
// This process's CUPS clients are pointed at it while it runs.
#include <filesystem>
#include <string>

class CupsScheduler {
 public:
  static constexpr const char* queue = "rama_test";
  CupsScheduler() = default;
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;
  ~CupsScheduler() { stop(); }

  // False when no scheduler can be started here (why says why: the test
  // skips); a scheduler that starts but cannot be set up fails the test.
  bool start(std::string& why);
  // Lets the held job number `job` print and gives back the path of the PDF
  // it wrote ("" with a failure of the test when it did not complete).
  std::string release(int job);
  void stop();
  // Runs a CUPS command (lpstat, cupsdisable ...) against this scheduler;
  // its status.
  int run(const std::string& command) const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  bool running_ = false;
};

// In a test: starts the scheduler or skips the test, naming why.
#define START_CUPS_OR_SKIP(scheduler)                   \
  do {                                                  \
    std::string why_;                                   \
    if (!(scheduler).start(why_)) GTEST_SKIP() << why_; \
  } while (0)
