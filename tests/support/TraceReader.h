// Test support: reading the JSON-lines traces that the engine and the program write, one
// object per line. Depends on nlohmann-json and GoogleTest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// Every line of a finished trace. A line that is not a JSON object fails the test and is
// left out; a missing file is an empty trace.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path);

// The same for a trace that a running program is still writing: its last line may be only
// partly written (no newline yet), and is then left out without a failure.
std::vector<nlohmann::json> ReadTraceSoFar(const std::filesystem::path& path);

// Follows the trace of a running program: each call hands out the lines finished since the
// call before, so a test can wait for a line without reading the whole file again. A line
// still being written is left for the next call; a finished line that is not a JSON object
// fails the test and is left out.
class TraceFollower {
 public:
  explicit TraceFollower(std::filesystem::path path) : path_(std::move(path)) {}
  std::vector<nlohmann::json> NewLines();

 private:
  std::filesystem::path path_;
  std::uintmax_t consumed_ = 0;  // bytes of the finished lines handed out
  std::size_t lineNumber_ = 0;
};

// The "kind" lines of a trace, in order.
std::vector<nlohmann::json> LinesOfKind(const std::vector<nlohmann::json>& trace, const std::string& kind);

}  // namespace test_support
