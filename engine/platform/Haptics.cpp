#include "engine/platform/Haptics.h"

namespace engine {

namespace {

struct HapticRow {
  HapticType type;
  const char* name;
  HapticPulse pulse;
};

// Short ticks for selection and light taps, longer and stronger pulses for outcomes and heavy
// impacts; a failure is the longest.
constexpr HapticRow HAPTIC_ROWS[] = {
    {HapticType::Selection, "selection", {0.0f, 0.35f, 15}},
    {HapticType::Success, "success", {0.3f, 0.7f, 60}},
    {HapticType::Warning, "warning", {0.5f, 0.6f, 90}},
    {HapticType::Failure, "failure", {0.8f, 0.8f, 140}},
    {HapticType::LightImpact, "light_impact", {0.2f, 0.4f, 20}},
    {HapticType::MediumImpact, "medium_impact", {0.5f, 0.5f, 35}},
    {HapticType::HeavyImpact, "heavy_impact", {1.0f, 0.6f, 50}},
    {HapticType::None, "none", {0.0f, 0.0f, 0}},
};

const HapticRow& RowOf(HapticType type) {
  for (const HapticRow& row : HAPTIC_ROWS)
    if (row.type == type) return row;
  return HAPTIC_ROWS[sizeof HAPTIC_ROWS / sizeof HAPTIC_ROWS[0] - 1];
}

}  // namespace

const char* HapticTypeName(HapticType type) {
  return RowOf(type).name;
}

std::optional<HapticType> HapticTypeFromName(std::string_view name) {
  for (const HapticRow& row : HAPTIC_ROWS)
    if (name == row.name) return row.type;
  return std::nullopt;
}

HapticPulse HapticPulseOf(HapticType type) {
  return RowOf(type).pulse;
}

void Haptics::Play(HapticType type) {
  const HapticRow& row = RowOf(type);  // a value outside the enum is None
  if (row.type == HapticType::None) return;
  PlayPulse(row.type, row.pulse);
}

}  // namespace engine
