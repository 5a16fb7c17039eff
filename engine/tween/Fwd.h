// Forward declarations of the tween module.
#pragma once

#include <cstdint>

namespace engine::tween {
enum class Ease : std::uint8_t;
enum class LoopType : std::uint8_t;
enum class RotateMode : std::uint8_t;
class SequenceHandle;
class TweenHandle;
class TweenId;
class TweenManager;
}  // namespace engine::tween
