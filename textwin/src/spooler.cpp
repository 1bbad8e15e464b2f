// Printing through lp or lpr: the page goes to the spooler's standard input.
#include "spooler.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cp437.h"

// Prints one page by running lp, or else lpr, as a child process with a pipe for its standard
// input. spool_page() finds the program with find_on_path(), starts it, feeds it through
// write_all(), closes the pipe and waits, and turns each way this can end into a PrintOutcome. The
// write end must be closed before the wait, because a spooler that reads until end of input would
// otherwise wait for this process while this process waits for it.
extern char** environ;

namespace textwin {
namespace {

using Clock = std::chrono::steady_clock;

// How long a spooler told to stop has to end before it is killed, and how
// often its end is looked for meanwhile.
constexpr std::chrono::milliseconds stop_grace{500};
constexpr std::chrono::milliseconds wait_step{10};

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

enum class Written { whole, refused, late };

// Writes everything before the deadline (the pipe does not block), with
// SIGPIPE ignored so that a spooler that quits early makes write() fail
// instead of killing the program.
Written write_all(int fd, const std::string& bytes, Clock::time_point deadline) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  std::size_t done = 0;
  Written result = Written::whole;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) {
      result = Written::refused;
      break;
    }
    const int left = milliseconds_until(deadline);
    pollfd ready{fd, POLLOUT, 0};
    if (left == 0 || ::poll(&ready, 1, left) == 0) {
      result = Written::late;
      break;
    }
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return result;
}

// Waits for the child until the deadline; false when it is still running.
bool wait_until(pid_t child, int& status, Clock::time_point deadline, bool& lost) {
  for (;;) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) return true;
    if (ended < 0 && errno != EINTR) {
      lost = true;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    ::poll(nullptr, 0, static_cast<int>(wait_step.count()));
  }
}

// Stops the spooler and whatever it started (its own process group): asked
// first, then killed.
void stop(pid_t child, int& status) {
  ::kill(-child, SIGTERM);
  bool lost = false;
  const bool ended = wait_until(child, status, Clock::now() + stop_grace, lost);
  // What it started goes too, also when it has ended itself.
  ::kill(-child, SIGKILL);
  if (ended) return;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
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

PrintOutcome failure(int status, PrintFailure why, const std::string& spooler) {
  PrintOutcome outcome;
  outcome.status = status;
  outcome.failure = why;
  outcome.spooler = spooler;
  return outcome;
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

PrintOutcome spool_page(const std::string& bytes, std::chrono::milliseconds time_limit) {
  const Clock::time_point deadline = Clock::now() + time_limit;
  std::string name = "lp";
  std::string program = find_on_path(name);
  if (program.empty()) {
    name = "lpr";
    program = find_on_path(name);
  }
  if (program.empty()) return failure(TW_NO_SPOOLER, PrintFailure::no_spooler, "");
  const PrintOutcome not_started = failure(TW_SPOOLER_NOT_STARTED, PrintFailure::not_started, name);

  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return not_started;
  ::fcntl(pipe_fds[1], F_SETFD, FD_CLOEXEC);
  ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);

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

  // A group of its own, so that stopping it reaches what it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);

  char* argv[] = {name.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    if (complaints >= 0) ::close(complaints);
    return not_started;
  }

  const Written written = write_all(pipe_fds[1], bytes, deadline);
  ::close(pipe_fds[1]);
  int status = 0;
  bool lost = false;
  const bool late = written == Written::late || !wait_until(child, status, deadline, lost);
  if (late) stop(child, status);
  const std::string complaint = complaints >= 0 ? first_line_of(complaints) : "";
  if (complaints >= 0) ::close(complaints);
  const auto failed = [&](PrintFailure why) { return failure(TW_SPOOLER_FAILED, why, name); };
  if (late) return failed(PrintFailure::late);
  if (lost) return failed(PrintFailure::lost);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return written == Written::whole ? PrintOutcome{} : failed(PrintFailure::page_not_taken);
  PrintOutcome outcome = failed(PrintFailure::signal);
  if (!complaint.empty()) {
    outcome.failure = PrintFailure::refused;
    outcome.reason = complaint;
  } else if (WIFEXITED(status)) {
    outcome.failure = PrintFailure::exit_status;
    outcome.exit_status = WEXITSTATUS(status);
  }
  return outcome;
}

}  // namespace textwin
