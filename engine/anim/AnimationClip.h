// An animation clip (settings object "AnimationClip"): keyframed curves, each bound to an
// object by a path relative to the animator's object and to one property of it, and events
// that call a named method of the animator's object's components at given times.
// Depends on core only; targets are resolved by the animator that plays the clip.
//
// Authored as
//   {"type": "AnimationClip", "fields": {"length": 1.5, "loop": false,
//     "curves": [{"path": "Armature/Bone1", "property": "localEulerAngles.z",
//                 "interpolation": "smooth", "keys": [[0, 0], [1.5, 40]]}],
//     "colorCurves": [{"property": "material._Color", "keys": [{"time": 0, "color": "#FFFFFF"}]}],
//     "events": [{"time": 1.5, "function": "EnableHud"}]}}
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z,
// anchoredPosition.x|y and sizeDelta.x|y (UI rectangles), and "material.<name>" for named
// floats (curves) and colours (colorCurves) sent to the target's IAnimatedProperties.
// Interpolation is "linear" (the default), "smooth" or "constant" (see AnimationCurve.h).
// The clip's name is its resource file's name unless "name" says otherwise.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/AuthoredData.h"

namespace engine::anim {

// What a curve drives: one axis of a transform vector, or a named property of a sink.
struct AnimatedProperty {
  enum class Kind { LocalPosition, LocalEulerAngles, LocalScale, AnchoredPosition, SizeDelta, Float, Color };
  Kind kind = Kind::LocalPosition;
  int axis = 0;      // 0, 1, 2 for x, y, z
  std::string name;  // Float and Color: the name after "material."
};

struct ClipCurve {
  std::string path;  // "" is the animator's own object
  std::string property;
  std::string interpolation = "linear";
  std::vector<glm::vec2> keys;  // (seconds, value), times strictly increasing

  // Filled in by the clip's reader.
  AnimatedProperty target;
  AnimationCurve curve;

  static void Describe(FieldList<ClipCurve>& f) {
    f.Add("path", &ClipCurve::path)
        .Add("property", &ClipCurve::property)
        .Add("interpolation", &ClipCurve::interpolation)
        .Add("keys", &ClipCurve::keys);
  }
};

struct ColorKey {
  float time = 0.0f;  // seconds
  glm::vec4 color{1.0f};
  static void Describe(FieldList<ColorKey>& f) {
    f.Add("time", &ColorKey::time).Add("color", &ColorKey::color);
  }
};

struct ClipColorCurve {
  std::string path;
  std::string property;  // "material.<name>"
  std::string interpolation = "linear";
  std::vector<ColorKey> keys;

  // Filled in by the clip's reader: one curve per channel, r, g, b, a.
  AnimatedProperty target;
  std::array<AnimationCurve, 4> channels;

  glm::vec4 Evaluate(float time) const {
    return {channels[0].Evaluate(time), channels[1].Evaluate(time), channels[2].Evaluate(time),
            channels[3].Evaluate(time)};
  }

  static void Describe(FieldList<ClipColorCurve>& f) {
    f.Add("path", &ClipColorCurve::path)
        .Add("property", &ClipColorCurve::property)
        .Add("interpolation", &ClipColorCurve::interpolation)
        .Add("keys", &ClipColorCurve::keys);
  }
};

struct AnimationEvent {
  float time = 0.0f;     // seconds within the clip, 0..length
  std::string function;  // a method listed in a receiver's MethodTable
  static void Describe(FieldList<AnimationEvent>& f) {
    f.Add("time", &AnimationEvent::time).Add("function", &AnimationEvent::function);
  }
};

class AnimationClip : public SettingsObject {
 public:
  std::string name;
  float length = 0.0f;  // seconds, above 0
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipColorCurve> colorCurves;
  std::vector<AnimationEvent> events;  // in time order once read (equal times keep file order)

  // The file the clip was read from, for messages.
  const std::string& file() const { return file_; }

  static void Describe(FieldList<AnimationClip>& f) {
    f.Add("name", &AnimationClip::name)
        .Add("length", &AnimationClip::length)
        .Add("loop", &AnimationClip::loop)
        .Add("curves", &AnimationClip::curves)
        .Add("colorCurves", &AnimationClip::colorCurves)
        .Add("events", &AnimationClip::events);
  }
  // The type's settings reader: the fields, then checks that name the file and field.
  static void Read(SettingsObject& clip, const Json& json, ReadContext& ctx);

 private:
  void Check(ReadContext& ctx);

  std::string file_;
};

// Parses a property name as authored; false if it is none of the known ones.
bool ParseAnimatedProperty(const std::string& text, bool isColor, AnimatedProperty& out);

}  // namespace engine::anim
