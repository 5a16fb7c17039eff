// Not API. The manager's record of one tween or sequence. Slots live in fixed chunks so
// their addresses never move while callbacks create more tweens; a slot is reused only
// after the update in which its tween died, with a new generation for its handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/detail/Driver.h"

namespace engine::tween {
enum class LoopType : std::uint8_t;
}

namespace engine::tween::detail {

inline constexpr std::uint32_t NO_SLOT = 0xFFFFFFFFu;

using Callback = std::function<void()>;

// Rarely set fields, allocated on first use to keep the per-frame walk small.
struct Extras {
  Callback onStart;
  Callback onUpdate;
  Callback onStepComplete;
  Callback onComplete;
  Callback onKill;
  TweenId id;
  const void* target = nullptr;
  std::weak_ptr<const void> link;
  std::function<float(float)> customEase;
};

struct SequenceItem {
  double start = 0.0;            // seconds into one loop of the sequence
  std::uint32_t slot = NO_SLOT;  // an owned tween or sequence, or NO_SLOT for a callback
  Callback callback;
};

struct SequenceData {
  std::vector<SequenceItem> items;  // sorted by start when playback begins, insertion order kept for ties
  double duration = 0.0;            // one loop
  double lastStart = 0.0;           // where Join places the next item
  double local = -1.0;              // eased time within the loop at the last update; -1 before the loop began
};

struct Slot {
  // What the per-frame walk reads comes first, together with the driver it calls; the rest
  // (its place, generation and sequence) is read only by rarer work.
  double position = 0.0;     // seconds along the timeline, delay included
  double inverseLoop = 0.0;  // 1 / loop duration (0 for an empty loop), set when it starts
  std::unique_ptr<IDriver> driver;
  std::unique_ptr<Extras> extras;
  float duration = 0.0f;  // one loop; for a sequence, the sum of its items
  float delay = 0.0f;
  int loops = 1;  // -1 = forever
  int stepsDone = 0;
  std::uint32_t parent = NO_SLOT;  // the sequence that owns this one
  std::uint32_t serial = 0;        // bumped by every move, so an interrupted move can tell
  LoopType loopType{};
  Ease ease = Ease::OutQuad;
  bool isUsed = false;
  bool isSequence = false;
  bool isKilled = false;
  bool isPlaying = true;
  bool isStarted = false;
  bool isComplete = false;
  bool isAutoKill = true;
  bool isIndependent = false;  // runs on unscaled time
  bool hasLink = false;

  std::uint32_t index = NO_SLOT;  // its own place in the manager
  std::uint32_t generation = 0;
  std::unique_ptr<SequenceData> sequence;

  EaseRef Curve() const { return {ease, extras && extras->customEase ? &extras->customEase : nullptr}; }
  Extras& GetExtras() {
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
  }
};

}  // namespace engine::tween::detail
