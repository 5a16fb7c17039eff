// The input script as a program run reads it, from a file.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReaderTargets.h"
#include "program/GameRunner.h"

namespace fuzz {

// Only std::runtime_error counts as a refusal; an exception of another type leaves this function
// uncaught.
int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = WriteScratchFile("input-script.jsonl", bytes).string();
  // Newlines plus one is an upper bound on the line count: "a\nb" gives 2, an empty file gives 1.
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<program::ScriptedEvent> events;
  try {
    events = program::ReadInputScript(path);
  } catch (const std::runtime_error& e) {
    // "<file>:<line>: <what is wrong>", or "<file>: ..." for the file as a whole.
    std::string what = e.what();
    if (what.rfind(path + ":", 0) != 0) Fault("an input script error does not start with the file", what);
    const std::size_t start = path.size() + 1;
    // The search gives npos when digits run to the end of the text, so the minimum turns that into
    // the text's length.
    const std::size_t end = std::min(what.find_first_not_of("0123456789", start), what.size());
    if (end > start) {
      // Eighteen digits fit in 64 bits, so std::stoull cannot overflow; a longer number becomes 0,
      // which the next check reports as a fault.
      std::size_t line = end - start > 18 ? 0 : std::stoull(what.substr(start, end - start));
      if (line == 0 || line > lines) Fault("an input script error names a line the file does not have", what);
    }
    return 0;
  }
  if (events.size() > lines) Fault("more scripted events than lines", std::to_string(events.size()));
  for (const program::ScriptedEvent& e : events)
    if (e.frame < 0) Fault("a scripted event before the first frame", std::to_string(e.frame));
  return 0;
}

}  // namespace fuzz
