/*
 * Connects a clip's curves to the objects they animate and writes sampled values to them. The
 * constructor resolves paths once, grouping transform curves into one target per object and
 * listing float and colour curves as separate sinks. Apply then samples the curves and writes to
 * whatever is still alive. Targets hold curve indices and the binding holds a reference to the
 * clip, so the clip must outlive the binding and keep its curve lists unchanged.
 */
#include "engine/anim/detail/ClipBinding.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine::anim::detail {
namespace {

using Kind = AnimatedProperty::Kind;

bool AnyOf(const std::array<int, 3>& axes) {
  return axes[0] >= 0 || axes[1] >= 0 || axes[2] >= 0;
}
bool AllOf(const std::array<int, 3>& axes) {
  return axes[0] >= 0 && axes[1] >= 0 && axes[2] >= 0;
}

// The error prefix of one curve: "<file>: fields.curves[2]".
std::string Where(const AnimationClip& clip, const char* list, std::size_t index) {
  return clip.file() + ": fields." + list + "[" + std::to_string(index) + "]";
}

}  // namespace

// Returns the existing entry so that curves on the same object share one target and are written
// together. The pointer goes into transforms_ and is valid until the next new target is added, so
// callers must not keep it.
ClipBinding::TransformTarget* ClipBinding::TargetFor(Transform& transform) {
  for (TransformTarget& t : transforms_)
    if (t.transform == &transform) return &t;
  TransformTarget target;
  target.transform = &transform;
  target.rect = dynamic_cast<RectTransform*>(&transform);
  target.alive = transform.LifetimeToken();
  transforms_.push_back(target);
  return &transforms_.back();
}

ClipBinding::ClipBinding(const AnimationClip& clip, Transform& root) : clip_(clip) {
  auto resolve = [&](const std::string& path, const std::string& where) -> Transform* {
    Transform* found = path.empty() ? &root : root.Find(path);
    if (found == nullptr)
      Log::Error(where + ".path: no object '" + path + "' under '" + root.gameObject().name() + "'");
    return found;
  };
  auto bindSink = [&](Transform& target, int curve, bool isColor, const std::string& where) {
    // The first component that implements the interface takes the curve; later ones on the same
    // object get nothing from it.
    for (const auto& component : target.gameObject().components()) {
      if (auto* sink = dynamic_cast<IAnimatedProperties*>(component.get())) {
        sinks_.push_back({sink, component->LifetimeToken(), curve, isColor});
        return;
      }
    }
    Log::Error(where + ".property: '" + target.gameObject().name() +
               "' has no component that takes animated properties");
  };

  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    const ClipCurve& c = clip.curves[i];
    std::string where = Where(clip, "curves", i);
    Transform* found = resolve(c.path, where);
    if (found == nullptr) continue;
    int index = static_cast<int>(i);
    // Float curves go to a sink and leave here, so no transform target is made for them and their
    // axis is never used as an index.
    if (c.target.kind == Kind::Float) {
      bindSink(*found, index, false, where);
      continue;
    }
    TransformTarget& t = *TargetFor(*found);
    auto axis = static_cast<std::size_t>(c.target.axis);
    switch (c.target.kind) {
      case Kind::LocalPosition:
        // If curve 4 drives the y position, position becomes {-1, 4, -1}. A later curve for the
        // same object, property and axis replaces the earlier one.
        t.position[axis] = index;
        break;
      case Kind::LocalEulerAngles:
        t.euler[axis] = index;
        break;
      case Kind::LocalScale:
        t.scale[axis] = index;
        break;
      case Kind::AnchoredPosition:
      case Kind::SizeDelta:
        if (t.rect == nullptr) {
          Log::Error(where + ".property: '" + c.property + "' needs a UI rectangle, and '" +
                     found->gameObject().name() + "' has none");
          break;
        }
        (c.target.kind == Kind::AnchoredPosition ? t.anchored : t.size)[axis] = index;
        break;
      case Kind::Float:
      case Kind::Color:
        break;
    }
  }
  for (std::size_t i = 0; i < clip.colorCurves.size(); ++i) {
    std::string where = Where(clip, "colorCurves", i);
    if (Transform* found = resolve(clip.colorCurves[i].path, where))
      bindSink(*found, static_cast<int>(i), true, where);
  }
}

void ClipBinding::ApplyTransform(TransformTarget& t, float time) {
  auto sample = [&](int curve) { return clip_.curves[static_cast<std::size_t>(curve)].curve.Evaluate(time); };
  Transform& transform = *t.transform;
  if (AnyOf(t.position)) {
    // Starts from the current value so that axes without a curve keep what other code gave them;
    // scale and the rectangle values below work the same way.
    glm::vec3 p = transform.localPosition();
    for (int a = 0; a < 3; ++a)
      if (t.position[a] >= 0) p[a] = sample(t.position[a]);
    transform.SetLocalPosition(p);
  }
  if (AnyOf(t.euler)) {
    glm::vec3 e(0.0f);
    // Unanimated axes reuse the last written angles while the rotation is unchanged, because one
    // rotation has several Euler forms: when x is the second axis turned, (100, 0, 0) equals (80,
    // 180, 180). Reading the angles back could therefore make those axes jump. If other code
    // turned the object, its current angles are taken instead.
    if (!AllOf(t.euler))
      e = t.hasWritten && transform.localRotation() == t.lastRotation ? t.lastEuler
                                                                      : transform.localEulerAngles();
    for (int a = 0; a < 3; ++a)
      if (t.euler[a] >= 0) e[a] = sample(t.euler[a]);
    transform.SetLocalEulerAngles(e);
    t.lastEuler = e;
    // Read back rather than computed from e, so the next comparison is against the rotation as the
    // transform reports it.
    t.lastRotation = transform.localRotation();
    t.hasWritten = true;
  }
  if (AnyOf(t.scale)) {
    glm::vec3 s = transform.localScale();
    for (int a = 0; a < 3; ++a)
      if (t.scale[a] >= 0) s[a] = sample(t.scale[a]);
    transform.SetLocalScale(s);
  }
  if (t.rect != nullptr) {
    if (t.anchored[0] >= 0 || t.anchored[1] >= 0) {
      glm::vec2 p = t.rect->anchoredPosition();
      for (int a = 0; a < 2; ++a)
        if (t.anchored[a] >= 0) p[a] = sample(t.anchored[a]);
      t.rect->SetAnchoredPosition(p);
    }
    if (t.size[0] >= 0 || t.size[1] >= 0) {
      glm::vec2 s = t.rect->sizeDelta();
      for (int a = 0; a < 2; ++a)
        if (t.size[a] >= 0) s[a] = sample(t.size[a]);
      t.rect->SetSizeDelta(s);
    }
  }
}

void ClipBinding::Apply(float time) {
  for (TransformTarget& t : transforms_)
    if (!t.alive.expired()) ApplyTransform(t, time);
  for (const SinkTarget& s : sinks_) {
    if (s.alive.expired()) continue;
    // Indexes colorCurves or curves depending on isColor, as the constructor recorded it.
    auto index = static_cast<std::size_t>(s.curve);
    if (s.isColor) {
      const ClipColorCurve& c = clip_.colorCurves[index];
      s.sink->SetColor(c.target.name, c.Evaluate(time));
    } else {
      const ClipCurve& c = clip_.curves[index];
      s.sink->SetFloat(c.target.name, c.curve.Evaluate(time));
    }
  }
}

}  // namespace engine::anim::detail
