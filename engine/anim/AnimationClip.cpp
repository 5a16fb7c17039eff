/*
 * Turns an authored clip into one ready to play. Read copies the JSON fields into the clip and
 * then runs Check, which validates them and builds what playback uses: the parsed target of each
 * binding and the evaluable curves. The helpers keep the context's field path in step with the
 * value being looked at, so a failure names its place. ReadInterpolation returns nothing after
 * ctx.Fail, so this code relies on Fail not returning.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::anim {
namespace {

using Kind = AnimatedProperty::Kind;

struct PropertyName {
  const char* text;
  Kind kind;
  int axis;
};

const PropertyName TRANSFORM_PROPERTIES[] = {
    {"localPosition.x", Kind::LocalPosition, 0},
    {"localPosition.y", Kind::LocalPosition, 1},
    {"localPosition.z", Kind::LocalPosition, 2},
    {"localEulerAngles.x", Kind::LocalEulerAngles, 0},
    {"localEulerAngles.y", Kind::LocalEulerAngles, 1},
    {"localEulerAngles.z", Kind::LocalEulerAngles, 2},
    {"localScale.x", Kind::LocalScale, 0},
    {"localScale.y", Kind::LocalScale, 1},
    {"localScale.z", Kind::LocalScale, 2},
    {"anchoredPosition.x", Kind::AnchoredPosition, 0},
    {"anchoredPosition.y", Kind::AnchoredPosition, 1},
    {"sizeDelta.x", Kind::SizeDelta, 0},
    {"sizeDelta.y", Kind::SizeDelta, 1},
};

constexpr const char* SINK_PREFIX = "material.";

struct InterpolationName {
  const char* text;
  Interpolation mode;
};
const InterpolationName INTERPOLATIONS[] = {{"linear", Interpolation::Linear},
                                            {"smooth", Interpolation::Smooth},
                                            {"constant", Interpolation::Constant}};

// Runs `check` with `parts` pushed onto the context's field path.
template <class Fn>
void At(ReadContext& ctx, std::initializer_list<std::string> parts, Fn check) {
  // The pops match the pushes only when check returns; if it throws, the path stays as it was at
  // the failure.
  for (const std::string& p : parts) ctx.Push(p);
  check();
  for (std::size_t i = 0; i < parts.size(); ++i) ctx.Pop();
}

Interpolation ReadInterpolation(const std::string& text, ReadContext& ctx) {
  for (const InterpolationName& n : INTERPOLATIONS)
    if (text == n.text) return n.mode;
  ctx.Fail("unknown interpolation '" + text + "' (linear, smooth or constant)");
}

// Requires at least one key and finite, strictly rising times. Times 0, 0.5, 0.5 fail at index 2.
void CheckTimes(const std::vector<float>& times, ReadContext& ctx) {
  if (times.empty()) ctx.Fail("a curve needs at least one key");
  for (std::size_t i = 0; i < times.size(); ++i) {
    // Must come before the order test: comparisons with nan are false, so nan would pass that one.
    if (!std::isfinite(times[i]))
      At(ctx, {IndexStep(i)}, [&] { ctx.Fail("the key's time is not a number"); });
    if (i > 0 && times[i] <= times[i - 1])
      At(ctx, {IndexStep(i)}, [&] { ctx.Fail("key times must increase"); });
  }
}

}  // namespace

// "material._Color" gives the name "_Color"; "material." alone is refused because nothing follows
// the prefix. Colours never reach the transform table. On false, out is left untouched.
bool ParseAnimatedProperty(const std::string& text, bool isColor, AnimatedProperty& out) {
  std::string prefix = SINK_PREFIX;
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
    out.kind = isColor ? Kind::Color : Kind::Float;
    out.axis = 0;
    out.name = text.substr(prefix.size());
    return true;
  }
  if (isColor) return false;
  for (const PropertyName& p : TRANSFORM_PROPERTIES) {
    if (text == p.text) {
      out.kind = p.kind;
      out.axis = p.axis;
      out.name.clear();
      return true;
    }
  }
  return false;
}

void AnimationClip::Read(SettingsObject& object, const Json& json, ReadContext& ctx) {
  auto& clip = static_cast<AnimationClip&>(object);
  ReadFields(json, clip, ctx);
  clip.file_ = ctx.file();
  if (clip.name.empty()) clip.name = ctx.resourceName();
  clip.Check(ctx);
}

void AnimationClip::Check(ReadContext& ctx) {
  // Playback divides by the length and wraps time with it, so zero, nan and infinity must stop
  // here.
  if (!std::isfinite(length) || length <= 0.0f)
    At(ctx, {"length"}, [&] { ctx.Fail("a clip's length must be above 0 seconds"); });

  std::set<std::string> bound;  // "path|property", to catch a property animated twice
  // The set spans both lists, so a float curve and a colour curve on the same path and property
  // clash too.
  auto checkBinding = [&](const std::string& path, const std::string& property) {
    if (!bound.insert(path + "|" + property).second)
      ctx.Fail("'" + property + "' of '" + path + "' is animated by another curve too");
  };

  for (std::size_t i = 0; i < curves.size(); ++i) {
    ClipCurve& c = curves[i];
    At(ctx, {"curves", IndexStep(i)}, [&] {
      At(ctx, {"property"}, [&] {
        if (!ParseAnimatedProperty(c.property, false, c.target))
          ctx.Fail("unknown property '" + c.property + "'");
      });
      Interpolation mode{};
      At(ctx, {"interpolation"}, [&] { mode = ReadInterpolation(c.interpolation, ctx); });
      std::vector<float> times;
      for (const glm::vec2& k : c.keys) times.push_back(k.x);
      At(ctx, {"keys"}, [&] { CheckTimes(times, ctx); });
      checkBinding(c.path, c.property);
      // Built only after CheckTimes has passed, since the constructor divides by the time between
      // a key's neighbours.
      c.curve = AnimationCurve(c.keys, mode);
    });
  }

  for (std::size_t i = 0; i < colorCurves.size(); ++i) {
    ClipColorCurve& c = colorCurves[i];
    At(ctx, {"colorCurves", IndexStep(i)}, [&] {
      At(ctx, {"property"}, [&] {
        if (!ParseAnimatedProperty(c.property, true, c.target))
          ctx.Fail("unknown colour property '" + c.property + "' (expected \"material.<name>\")");
      });
      Interpolation mode{};
      At(ctx, {"interpolation"}, [&] { mode = ReadInterpolation(c.interpolation, ctx); });
      std::vector<float> times;
      for (const ColorKey& k : c.keys) times.push_back(k.time);
      At(ctx, {"keys"}, [&] { CheckTimes(times, ctx); });
      checkBinding(c.path, c.property);
      // AnimationCurve holds one float, so a colour is split into four curves with the same times.
      // Smooth slopes are thus chosen per channel: red may turn at a key where green runs on.
      for (int channel = 0; channel < 4; ++channel) {
        std::vector<glm::vec2> keys;
        for (const ColorKey& k : c.keys) keys.emplace_back(k.time, k.color[channel]);
        c.channels[static_cast<std::size_t>(channel)] = AnimationCurve(keys, mode);
      }
    });
  }

  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    At(ctx, {"events", IndexStep(i)}, [&] {
      // Written as a negated range so that a nan time fails as well.
      if (!(e.time >= 0.0f && e.time <= length))
        At(ctx, {"time"}, [&] { ctx.Fail("an event's time must lie within the clip, 0 to its length"); });
      if (e.function.empty()) At(ctx, {"function"}, [&] { ctx.Fail("an event needs a function name"); });
    });
  }
  // Sorted after the checks, so the indices in messages are those of the authored list.
  // Animator::FireEvents walks the events front to back and relies on this order.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine::anim
