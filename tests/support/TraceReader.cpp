/*
 * Splits JSON-lines files at newlines and parses each line, dropping what is not an object. Read
 * goes through the whole file on each call, while TraceFollower keeps its byte position and line
 * number between calls, so one follower relies on a file that only grows.
 */
#include "tests/support/TraceReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace test_support {
namespace {

std::vector<nlohmann::json> Read(const std::filesystem::path& path, bool stillWriting) {
  std::ifstream in(path, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  std::vector<nlohmann::json> lines;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const bool complete = end != std::string::npos;
    // For {} plus a newline plus {"k, the first line is bytes 0 to 1 and start moves to 3; the
    // rest has no newline and counts as incomplete.
    const std::string line = text.substr(start, complete ? end - start : std::string::npos);
    start = complete ? end + 1 : text.size();
    ++number;
    // With exceptions off, broken text gives a discarded value, which is not an object and so is
    // handled like valid JSON of another type.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // Tested before completeness, so a last line that lacks only its newline is still kept.
    if (j.is_object()) {
      lines.push_back(std::move(j));
    } else if (complete || !stillWriting) {
      ADD_FAILURE() << path.string() << ":" << number << ": not a JSON object: " << line;
    }
  }
  return lines;
}

}  // namespace

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
  return Read(path, false);
}

std::vector<nlohmann::json> ReadTraceSoFar(const std::filesystem::path& path) {
  return Read(path, true);
}

std::vector<nlohmann::json> TraceFollower::NewLines() {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return lines;
  in.seekg(static_cast<std::streamoff>(consumed_));
  const std::string text(std::istreambuf_iterator<char>(in), {});
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    // The unfinished tail is not added to consumed_, so the next call reads it again from its
    // start.
    if (end == std::string::npos) break;
    const std::string line = text.substr(start, end - start);
    // Counts the newline too: a line of 16 characters moves the position by 17. Rejected lines
    // also advance it, so they are reported once.
    consumed_ += end + 1 - start;
    start = end + 1;
    ++lineNumber_;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object())
      lines.push_back(std::move(j));
    else
      ADD_FAILURE() << path_.string() << ":" << lineNumber_ << ": not a JSON object: " << line;
  }
  return lines;
}

std::vector<nlohmann::json> LinesOfKind(const std::vector<nlohmann::json>& trace, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& line : trace)
    if (line.value("kind", "") == kind) out.push_back(line);
  return out;
}

}  // namespace test_support
