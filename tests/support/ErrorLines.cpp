/*
 * Filters error lines by plain substring match. Both searches go through Contains, so an empty
 * part matches each error line.
 */
#include "tests/support/ErrorLines.h"

namespace test_support {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::vector<std::string> ErrorsWith(const engine::LogCapture& log, std::string_view part) {
  std::vector<std::string> out;
  for (const std::string& line : log.Errors())
    if (Contains(line, part)) out.push_back(line);
  return out;
}

std::vector<std::string> TraceErrors(const std::vector<nlohmann::json>& trace, std::string_view part) {
  std::vector<std::string> out;
  for (const nlohmann::json& line : trace) {
    if (line.value("kind", "") != "log" || line.value("level", "") != "error") continue;
    const auto found = line.find("text");
    // An error line whose text is missing or not a string is matched and returned as its whole
    // JSON, so it is not lost.
    const std::string text =
        found != line.end() && found->is_string() ? found->get<std::string>() : line.dump();
    if (Contains(text, part)) out.push_back(text);
  }
  return out;
}

}  // namespace test_support
