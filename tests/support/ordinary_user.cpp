/*
 * Runs a test body in a forked child and brings its failure lines back through a pipe. The child
 * gives up root if it has it, runs the body and writes the collected text. The parent reads to the
 * end of the pipe, then checks the exit status.
 */
#include "support/ordinary_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/test_dir.h"

namespace {

constexpr uid_t nobody = 65534;
constexpr int could_not_drop = 77;

bool write_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

ChildOutcome run_as_ordinary_user(const std::function<void(ChildChecks&)>& body) {
  ChildOutcome out;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    out.why = "no pipe to the child";
    return out;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    out.why = "no child process";
    return out;
  }
  if (pid == 0) {
    ::close(fds[0]);
    if (::geteuid() == 0) {
      // The user id changes last, since the steps before it need root's rights.
      if (::chown(test_dir().c_str(), nobody, nobody) != 0 || ::setgroups(0, nullptr) != 0 ||
          ::setgid(nobody) != 0 || ::setuid(nobody) != 0 || ::geteuid() == 0)
        ::_exit(could_not_drop);
    }
    ChildChecks checks;
    body(checks);
    write_all(fds[1], checks.failures());
    ::_exit(0);
  }
  ::close(fds[1]);
  // Reading comes before waitpid: a child with more text than the pipe holds would otherwise block
  // while the parent waits.
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.why.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == could_not_drop) {
    out.why = "the test cannot take an ordinary user's identity";
    return out;
  }
  out.ran = true;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.why += "the child ended abnormally\n";
  return out;
}
