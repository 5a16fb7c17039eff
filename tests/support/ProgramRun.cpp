/*
 * Runs a child process with its output in memory files and turns its end into a ProgramResult. The
 * constructor forks and execs, HasEnded polls without blocking, and Wait polls until the end or
 * the deadline and then reads both files. A child can be reaped only once, so ended_ and status_
 * keep the outcome for later calls.
 */
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace test_support {
namespace {

// Output goes to anonymous in-memory files: they never fill up and block the program the way
// an unread pipe would, and nothing is left on disk.
int MemoryFile(const char* name) {
  // The flag closes this descriptor at exec; the dup2 copies on 1 and 2 do not carry it and stay
  // open in the program.
  const int fd = ::memfd_create(name, MFD_CLOEXEC);
  if (fd < 0)
    throw std::runtime_error(std::string("cannot capture a program's output: ") + std::strerror(errno));
  return fd;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[1 << 16];
  for (off_t offset = 0;;) {
    // The child shares the file offset through fork and leaves it at the end of its output, so a
    // plain read would find nothing; pread uses its own offset.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

int WaitFor(pid_t pid, int options) {
  int status = 0;
  pid_t r = 0;
  do {
    r = ::waitpid(pid, &status, options);
  } while (r < 0 && errno == EINTR);
  return r == pid ? status : -1;
}

}  // namespace

std::string ProgramResult::Describe() const {
  std::string text;
  if (timedOut)
    text = "did not end within its time limit and was killed";
  else if (exited)
    text = "exited with " + std::to_string(exitCode);
  else
    text = "was ended by signal " + std::to_string(signal);
  // Of 2500 bytes of stderr, the last 2000 are shown, from byte 500 on, and the text says "stderr
  // ends".
  constexpr std::size_t kTail = 2000;
  if (!err.empty())
    text += "; stderr" + std::string(err.size() > kTail ? " ends" : "") + ":\n" +
            err.substr(err.size() > kTail ? err.size() - kTail : 0);
  return text;
}

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args) {
  // The pointers borrow from program and args. The array and the error text are built before the
  // fork, so the child need not allocate.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string cannotRun = "cannot run '" + program + "': ";

  outFd_ = MemoryFile("stdout");
  // The destructor does not run when a constructor throws, so descriptors already open are closed
  // by hand here and after a failed fork.
  try {
    errFd_ = MemoryFile("stderr");
  } catch (...) {
    ::close(outFd_);
    throw;
  }
  pid_ = ::fork();
  if (pid_ < 0) {
    // Saved first, because close may overwrite errno.
    const int reason = errno;
    ::close(outFd_);
    ::close(errFd_);
    throw std::runtime_error(cannotRun + std::strerror(reason));
  }
  if (pid_ == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, 0);
    ::dup2(outFd_, 1);
    ::dup2(errFd_, 2);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv failed. The reason goes to the captured stderr, and _exit leaves
    // without running the exit handlers or flushing the stdio buffers copied from the parent.
    const char* reason = std::strerror(errno);
    [[maybe_unused]] ssize_t w = ::write(2, cannotRun.data(), cannotRun.size());
    w = ::write(2, reason, std::strlen(reason));
    w = ::write(2, "\n", 1);
    ::_exit(127);
  }
}

ProgramRun::~ProgramRun() {
  // Once reaped, the pid may be given to another process, so only a child not yet reaped is
  // killed.
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    WaitFor(pid_, 0);
  }
  ::close(outFd_);
  ::close(errFd_);
}

bool ProgramRun::HasEnded() {
  if (ended_) return true;
  int status = 0;
  pid_t r = 0;
  do {
    r = ::waitpid(pid_, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  // 0 means still running. An error counts as ended, with status -1, so that Wait cannot loop on
  // it.
  if (r == 0) return false;
  ended_ = true;
  status_ = r == pid_ ? status : -1;
  return true;
}

void ProgramRun::Signal(int signal) {
  if (!HasEnded()) ::kill(pid_, signal);
}

ProgramResult ProgramRun::Wait(std::chrono::milliseconds limit) {
  ProgramResult result;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!HasEnded()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      // The program may exit just before the kill arrives; the status then shows a normal exit
      // although timedOut is set.
      status_ = WaitFor(pid_, 0);
      ended_ = true;
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status_ >= 0 && WIFEXITED(status_)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status_);
  } else if (status_ >= 0 && WIFSIGNALED(status_)) {
    result.signal = WTERMSIG(status_);
  }
  result.out = ReadAll(outFd_);
  result.err = ReadAll(errFd_);
  return result;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds limit) {
  ProgramRun run(program, args);
  return run.Wait(limit);
}

}  // namespace test_support
