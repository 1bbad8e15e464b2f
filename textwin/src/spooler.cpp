// Printing through lp or lpr: the page goes to the spooler's standard input.
#include "spooler.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Prints one page by running lp, or else lpr, as a child process with a pipe for its standard
// input. spool_page() finds the program with find_on_path(), starts it, feeds it through
// write_all(), closes the pipe and waits, and turns each way this can end into a PrintOutcome. The
// write end must be closed before the wait, because a spooler that reads until end of input would
// otherwise wait for this process while this process waits for it.
extern char** environ;

namespace textwin {
namespace {

// Writes everything, with SIGPIPE ignored so that a spooler that quits
// early makes write() fail instead of killing the program.
bool write_all(int fd, const std::string& bytes) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Done after the spawn, since an ignored signal stays ignored in a spawned program; the old
  // handling returns below.
  sigaction(SIGPIPE, &ignore, &previous);
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return ok;
}

}  // namespace

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets a trailing colon count as an empty entry: "/bin:" is 5 long, and the pass at start
  // 5 yields the current directory.
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    struct stat info {};
    // Directories can have execute permission too, hence the test for a regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return "";
}

PrintOutcome spool_page(const std::string& bytes) {
  std::string name = "lp";
  std::string program = find_on_path(name);
  if (program.empty()) {
    name = "lpr";
    program = find_on_path(name);
  }
  if (program.empty())
    return {TW_NO_SPOOLER, "Cannot print: no print spooler (lp or lpr) found"};

  // The child must not inherit the write end, or it would keep its own input open and never see
  // the end.
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0)
    return {TW_SPOOLER_NOT_STARTED, "Cannot print: the print spooler could not be started"};
  ::fcntl(pipe_fds[1], F_SETFD, FD_CLOEXEC);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  // The spooler's messages ("request id is ...") must not land on the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  char* argv[] = {name.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    return {TW_SPOOLER_NOT_STARTED, "Cannot print: " + name + " could not be started"};
  }

  // A failed write does not return at once: the child must still be waited for, and a bad exit
  // status gives the more exact message.
  const bool written = write_all(pipe_fds[1], bytes);
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return {TW_SPOOLER_FAILED, "Printing failed: lost the print spooler " + name};
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (written) return {};
    return {TW_SPOOLER_FAILED, "Printing failed: " + name + " did not take the whole page"};
  }
  if (WIFEXITED(status))
    return {TW_SPOOLER_FAILED,
            "Printing failed: " + name + " ended with status " + std::to_string(WEXITSTATUS(status))};
  return {TW_SPOOLER_FAILED, "Printing failed: " + name + " was stopped by a signal"};
}

}  // namespace textwin
