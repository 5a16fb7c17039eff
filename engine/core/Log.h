// The engine's diagnostic log: info and error lines, written to stderr and to every
// attached sink (the trace, test captures). Depends on nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  using SinkId = int;

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks get every line after it is written; remove them before they go away.
  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // Whether lines also go to stderr (tests turn it off to keep output readable).
  static void SetEchoToStderr(bool echo);
};

// Records every line while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  std::vector<std::string> Errors() const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  Log::SinkId id_;
};

}  // namespace engine
