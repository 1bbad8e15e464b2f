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

#include "cp437.h"

extern char** environ;

namespace textwin {
namespace {

// Writes everything, with SIGPIPE ignored so that a spooler that quits
// early makes write() fail instead of killing the program.
bool write_all(int fd, const std::string& bytes) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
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

// The first line the spooler wrote to its standard error (why it refused
// the page, as "lp: Error - no default destination available."), or "".
std::string first_line_of(int fd) {
  constexpr std::size_t longest = 120;   // what the error box can show beside its frame
  char text[longest + 1] = {};
  const ssize_t n = ::pread(fd, text, longest, 0);
  if (n <= 0) return "";
  std::string line(text, static_cast<std::size_t>(n));
  line = line.substr(0, line.find_first_of("\r\n"));
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return utf8_to_cp437(line);   // the spooler speaks UTF-8 (in the user's language), the box code page 437
}

}  // namespace

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    struct stat info {};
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
  // Its complaints are kept aside, so that a refusal can say why.
  char complaints_path[] = "/tmp/textwin_spooler_XXXXXX";
  const int complaints = ::mkstemp(complaints_path);
  if (complaints >= 0) {
    ::unlink(complaints_path);
    ::fcntl(complaints, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, complaints, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }

  char* argv[] = {name.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    if (complaints >= 0) ::close(complaints);
    return {TW_SPOOLER_NOT_STARTED, "Cannot print: " + name + " could not be started"};
  }

  const bool written = write_all(pipe_fds[1], bytes);
  ::close(pipe_fds[1]);
  int status = 0;
  bool lost = false;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      lost = true;
      break;
    }
  }
  const std::string complaint = complaints >= 0 ? first_line_of(complaints) : "";
  if (complaints >= 0) ::close(complaints);
  if (lost) return {TW_SPOOLER_FAILED, "Printing failed: lost the print spooler " + name};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (written) return {};
    return {TW_SPOOLER_FAILED, "Printing failed: " + name + " did not take the whole page"};
  }
  if (!complaint.empty()) return {TW_SPOOLER_FAILED, "Printing failed: " + complaint};
  if (WIFEXITED(status))
    return {TW_SPOOLER_FAILED,
            "Printing failed: " + name + " ended with status " + std::to_string(WEXITSTATUS(status))};
  return {TW_SPOOLER_FAILED, "Printing failed: " + name + " was stopped by a signal"};
}

}  // namespace textwin
