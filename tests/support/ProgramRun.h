// Test support: runs a program as a player or a script would start it, with its output
// captured and a time limit, so that a run that hangs fails its test instead of hanging the
// whole test run. POSIX only (fork, exec, waitpid).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

struct ProgramResult {
  bool exited = false;  // it ended by itself, with `exitCode`
  int exitCode = -1;
  int signal = 0;         // the signal that ended it, when it did not exit
  bool timedOut = false;  // killed at the time limit
  std::string out;        // all it wrote to stdout
  std::string err;        // all it wrote to stderr

  // How the run ended and the end of its stderr, for failure messages.
  std::string Describe() const;
};

// A started program; stdin is empty, stdout and stderr are captured in memory (never in a
// file). If it is still running when this goes away, it is killed and waited for.
class ProgramRun {
 public:
  // Starts `program` with `args`; throws when it cannot start (exec failures show as exit
  // code 127 with the reason on stderr).
  ProgramRun(const std::string& program, const std::vector<std::string>& args);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  pid_t pid() const { return pid_; }
  bool HasEnded();
  void Signal(int signal);
  // Waits for the end, at most `limit`, then kills it (timedOut). Call once.
  ProgramResult Wait(std::chrono::milliseconds limit);

 private:
  void Reap(int status, ProgramResult& result);

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// Runs `program args...` to its end, killing it after `limit`.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds limit);

}  // namespace test_support
