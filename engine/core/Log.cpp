/*
 * Sends each log line to stderr, if echo is on, and then to the registered sinks, all through one
 * shared state. LogCapture is itself a sink, registered for exactly as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  Log::SinkId id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  Log::SinkId lastId = 0;
  bool echo = true;
};

LogState& State() {
  // Built on first use, so logging also works during static initialization.
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.echo) {
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info] ",
                 static_cast<int>(text.size()), text.data());
  }
  // A sink may add or remove sinks; work on a copy.
  std::vector<SinkEntry> sinks = state.sinks;
  for (const SinkEntry& entry : sinks) entry.sink(level, text);
}

Log::SinkId Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up from 1 and removal never lowers the counter, so an old id cannot match a newer
  // sink.
  state.sinks.push_back({++state.lastId, std::move(sink)});
  return state.lastId;
}

void Log::RemoveSink(SinkId id) {
  std::erase_if(State().sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetEchoToStderr(bool echo) {
  State().echo = echo;
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) {
        // Stores a copy, since the view may not outlive the call.
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> errors;
  for (const Line& line : lines_)
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  return errors;
}

}  // namespace engine
