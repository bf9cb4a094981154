#pragma once
// Runs a piece of a test in a child process as an ordinary user. Tests run as
// root would pass checks that only permissions make (a link followed into a
// file the engineer may not write, a write-protected file): when the test
// program is root, the child gives the test's directory to "nobody" and
// takes that identity before the body runs; otherwise it runs as it is.
#include <functional>
#include <string>

// What the body found: each failed check adds a line.
class ChildChecks {
 public:
  void expect(bool ok, const std::string& what) {
    if (!ok) failures_ += what + "\n";
  }
  const std::string& failures() const { return failures_; }

 private:
  std::string failures_;
};

struct ChildOutcome {
  bool ran = false;      // false: no ordinary identity could be taken (why says why)
  std::string why;       // the failures of the body, or why it did not run
};

ChildOutcome run_as_ordinary_user(const std::function<void(ChildChecks&)>& body);

// In a test: runs the body as an ordinary user, fails with its failures and
// is skipped (never passed) when it could not run.
#define RUN_AS_ORDINARY_USER(...)                                    \
  do {                                                               \
    const ChildOutcome outcome_ = run_as_ordinary_user(__VA_ARGS__); \
    if (!outcome_.ran) GTEST_SKIP() << outcome_.why;                 \
    EXPECT_EQ(outcome_.why, "");                                     \
  } while (0)
