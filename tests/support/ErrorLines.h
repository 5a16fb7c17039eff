// Test support: finding error lines, in the engine's log as a test captured it or in a run's
// trace, by a part of their text. Depends on engine/core (log) and nlohmann-json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace test_support {

bool Contains(std::string_view text, std::string_view part);

// The captured error lines that contain `part` (every one for an empty part).
std::vector<std::string> ErrorsWith(const engine::LogCapture& log, std::string_view part = {});

// The texts of a trace's error lines (kind "log", level "error") that contain `part`.
std::vector<std::string> TraceErrors(const std::vector<nlohmann::json>& trace, std::string_view part = {});

}  // namespace test_support
