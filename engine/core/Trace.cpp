/*
 * Writes stamped JSON lines to one process-wide file. Open makes the file and adds a log sink that
 * feeds Write, so log lines take the same path as other events; Close undoes both. Write does
 * nothing while no file is open, and the installed clock outlives a Close.
 */
#include "engine/core/Trace.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct TraceState {
  std::FILE* file = nullptr;
  std::function<Trace::Clock()> clock;
  Log::SinkId logSink = 0;
  bool writing = false;  // guards against a log line raised while writing a line
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool Trace::Open(const std::string& path, std::string* error) {
  // Closing first keeps a second Open from leaking the earlier file and its sink.
  Close();
  TraceState& state = State();
  state.file = std::fopen(path.c_str(), "w");
  if (state.file == nullptr) {
    if (error != nullptr) *error = "cannot open trace file '" + path + "': " + std::strerror(errno);
    return false;
  }
  state.logSink = Log::AddSink([](LogLevel level, std::string_view text) {
    nlohmann::ordered_json fields;
    fields["level"] = level == LogLevel::Error ? "error" : "info";
    fields["text"] = std::string(text);
    Write("log", fields);
  });
  return true;
}

void Trace::Close() {
  TraceState& state = State();
  if (state.file == nullptr) return;
  Log::RemoveSink(state.logSink);
  std::fclose(state.file);
  state.file = nullptr;
}

bool Trace::IsOpen() {
  return State().file != nullptr;
}

void Trace::SetClock(std::function<Clock()> clock) {
  State().clock = std::move(clock);
}

void Trace::Write(const std::string& kind, const nlohmann::ordered_json& fields) {
  TraceState& state = State();
  if (state.file == nullptr || state.writing) return;
  state.writing = true;
  nlohmann::ordered_json line;
  line["kind"] = kind;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Stamped last, so a field named "frame" or "time" is replaced by the clock's value. With no
  // clock installed both are 0.
  Clock clock = state.clock ? state.clock() : Clock{};
  line["frame"] = clock.frame;
  line["time"] = clock.time;
  // Invalid UTF-8, which log text may hold, is replaced instead of making dump throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), state.file);
  std::fflush(state.file);
  state.writing = false;
}

}  // namespace engine
