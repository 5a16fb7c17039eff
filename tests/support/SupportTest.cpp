// The shared test helpers themselves: a wrong helper would let every test that uses it pass
// or fail for the wrong reason.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/support/ErrorLines.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Two folders with the same label must still differ. The inner block ends their lifetime, so the
// last check sees what the destructor did.
TEST(TempFolder, IsFreshAndGoesWithEverythingInIt) {
  fs::path root;
  {
    test_support::TempFolder a("support");
    test_support::TempFolder b("support");
    root = a.root();
    EXPECT_NE(a.root(), b.root());
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root));
    a.Write("deep/inside/file.txt", "text");
    EXPECT_EQ(a.Read("deep/inside/file.txt"), "text");
  }
  EXPECT_FALSE(fs::exists(root));
}

TEST(TempFolder, ThatCannotBeMadeSaysWhy) {
  const char* old = std::getenv("TMPDIR");
  // A copy, since the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TMPDIR", "/proc/no-such-folder", 1);
  try {
    test_support::TempFolder folder("support");
    ADD_FAILURE() << "made " << folder.root();
  } catch (const std::runtime_error& e) {
    // Both throws in the constructor begin with this text, so the check holds whether the
    // temporary directory is refused or mkdtemp fails.
    EXPECT_TRUE(test_support::Contains(e.what(), "cannot make a temporary folder")) << e.what();
  }
  // The environment belongs to the whole process, so it is put back for later tests, including the
  // case where TMPDIR was not set.
  if (old != nullptr)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST(TraceReader, LeavesOutOnlyAHalfWrittenLastLineOfARunningTrace) {
  test_support::TempFolder folder("support");
  folder.Write("t.jsonl",
               "{\"kind\":\"scene\",\"frame\":0}\n{\"kind\":\"log\",\"level\":\"error\",\"text\":\"bad\"}\n{"
               "\"kind\":\"sig");
  const fs::path path = folder.Path("t.jsonl");
  auto soFar = test_support::ReadTraceSoFar(path);
  ASSERT_EQ(soFar.size(), 2u);
  EXPECT_EQ(test_support::LinesOfKind(soFar, "scene").size(), 1u);
  EXPECT_EQ(test_support::TraceErrors(soFar), std::vector<std::string>{"bad"});
  EXPECT_TRUE(test_support::TraceErrors(soFar, "other").empty());
  EXPECT_NONFATAL_FAILURE(test_support::ReadTrace(path), "t.jsonl:3: not a JSON object");

  // Here the bad line ends in a newline, so it is finished and even the reader for running traces
  // must fail the test.
  folder.Write("t.jsonl", "{\"kind\":\"scene\"}\nnot json\n{\"kind\":\"scene\"}\n");
  EXPECT_NONFATAL_FAILURE(test_support::ReadTraceSoFar(path), "t.jsonl:2: not a JSON object");
  EXPECT_TRUE(test_support::ReadTrace(folder.Path("missing.jsonl")).empty());
}

TEST(TraceReader, FollowerHandsOutEachFinishedLineOnce) {
  test_support::TempFolder folder("support");
  const fs::path path = folder.Path("t.jsonl");
  test_support::TraceFollower follow(path);
  // The file does not exist yet; the follower must take that as no lines and still start at the
  // first byte later.
  EXPECT_TRUE(follow.NewLines().empty()) << "no trace yet";
  std::ofstream out(path, std::ios::binary);
  // The flush makes the bytes visible to the follower's own stream. The second line is cut within
  // "signal", and the next write completes it.
  out << "{\"kind\":\"scene\"}\n{\"kind\":\"si" << std::flush;
  auto first = follow.NewLines();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["kind"], "scene");
  EXPECT_TRUE(follow.NewLines().empty()) << "the half-written line waits";
  out << "gnal\"}\nnot json\n{\"kind\":\"save\"}\n" << std::flush;
  std::vector<nlohmann::json> rest;
  EXPECT_NONFATAL_FAILURE(rest = follow.NewLines(), "t.jsonl:3: not a JSON object");
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0]["kind"], "signal");
  EXPECT_EQ(rest[1]["kind"], "save");
}

TEST(ErrorLines, AreTheCapturedErrorsWithThePart) {
  // The echo setting is static and not part of this capture, so it is switched back on below for
  // the tests that follow.
  engine::Log::SetEchoToStderr(false);
  engine::LogCapture log;
  engine::Log::Info("an info line");
  engine::Log::Error("cannot load 'A'");
  engine::Log::Error("cannot load 'B'");
  engine::Log::SetEchoToStderr(true);
  EXPECT_EQ(test_support::ErrorsWith(log, "cannot").size(), 2u);
  EXPECT_EQ(test_support::ErrorsWith(log, "'B'"), std::vector<std::string>{"cannot load 'B'"});
}

TEST(ProgramRun, CapturesOutputAndExitCode) {
  auto result = test_support::RunProgram("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, 10s);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.out, "out\n");
  EXPECT_EQ(result.err, "err\n");
  EXPECT_TRUE(test_support::Contains(result.Describe(), "exited with 3")) << result.Describe();

  // The fork succeeds even for a missing program, so nothing is thrown here; the failed exec shows
  // up as the child's exit code and stderr.
  auto missing = test_support::RunProgram("/no/such/program", {}, 10s);
  EXPECT_EQ(missing.exitCode, 127);
  EXPECT_TRUE(test_support::Contains(missing.err, "cannot run '/no/such/program'")) << missing.err;
}

TEST(ProgramRun, AHungRunIsKilledAtItsTimeLimit) {
  const auto start = std::chrono::steady_clock::now();
  // With exec the sleep takes the shell's place, so the kill hits the sleeping process itself and
  // leaves no child of the shell behind.
  auto result = test_support::RunProgram("/bin/sh", {"-c", "exec sleep 30"}, 300ms);
  // 20 s lies between the 300 ms limit and the 30 s sleep, so a slow machine passes but a run that
  // slept to its end does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "the run was waited for, not killed";
  EXPECT_TRUE(result.timedOut);
  EXPECT_FALSE(result.exited);
  EXPECT_EQ(result.signal, SIGKILL);

  test_support::ProgramRun run("/bin/sh", {"-c", "exec sleep 30"});
  // A signal sent by the test is no timeout: the run ends well within the 10 s, and the result
  // names SIGTERM, not SIGKILL.
  run.Signal(SIGTERM);
  auto ended = run.Wait(10s);
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.signal, SIGTERM);
}

}  // namespace
