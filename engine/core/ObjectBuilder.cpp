/*
 * Turns a parsed JSON list into engine objects in two passes. The first creates each object,
 * attaches it to its parent, sets its own values and adds its components, noting each component
 * together with a pointer to its JSON. The second goes through those notes and reads the component
 * fields, once the ids of the whole list are registered. An exception in either pass destroys the
 * objects created so far and goes on to the caller.
 */
#include "engine/core/ObjectBuilder.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/detail/EngineLifecycle.h"

namespace engine {
namespace {

// BuildObject rejects a key that is not listed here, so a new field needs an entry as well as code
// that reads it.
const char* const kObjectKeys[] = {"id",       "name",     "parent", "active", "tag",       "layer",
                                   "position", "rotation", "scale",  "rect",   "components"};

void ReadRect(const Json& json, RectTransform& rect, ReadContext& ctx) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    ctx.Push(it.key());
    glm::vec2 v{0.0f};
    ReadValue(it.value(), v, ctx);
    if (it.key() == "anchorMin")
      rect.SetAnchorMin(v);
    else if (it.key() == "anchorMax")
      rect.SetAnchorMax(v);
    else if (it.key() == "pivot")
      rect.SetPivot(v);
    else if (it.key() == "anchoredPosition")
      rect.SetAnchoredPosition(v);
    else if (it.key() == "sizeDelta")
      rect.SetSizeDelta(v);
    else
      ctx.Fail("unknown field");
    ctx.Pop();
  }
}

// Reads the optional member `key` of `o` as a T and hands it to `apply`.
template <class T, class Apply>
void ReadOptional(const Json& o, const char* key, ReadContext& ctx, Apply apply) {
  // An absent key leaves apply uncalled, so the object or the caller's variable keeps the value it
  // had.
  if (!o.contains(key)) return;
  ctx.Push(key);
  T value{};
  ReadValue(o[key], value, ctx);
  apply(value);
  ctx.Pop();
}

}  // namespace

namespace detail {

// One build: the objects of one "objects" list, their ids, and the components whose fields
// are read once every object exists. Named, not file-local, as the engine's lifecycle
// access names it.
class ObjectBuilder {
 public:
  ObjectBuilder(Engine& engine, ReadContext& ctx, Scene* scene, Transform* parent)
      : engine_(engine), ctx_(ctx), scene_(scene), parent_(parent) {}

  std::vector<GameObject*> Build(const Json& objects) {
    ctx_.Push("objects");
    try {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        ctx_.Push(IndexStep(i));
        BuildObject(objects[i], i);
        ctx_.Pop();
      }
      ReadComponentFields();
    } catch (...) {
      // Leave nothing half-built behind: the roots of this build take their children along.
      for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        if ((*it)->transform().parent() == nullptr || (*it)->transform().parent() == parent_)
          EngineLifecycle::DestroyNow(engine_, **it);
      // The id map ends with this builder, so the context must not keep pointing at it; the normal
      // exit does the same.
      ctx_.SetObjects(nullptr);
      throw;
    }
    ctx_.SetObjects(nullptr);
    ctx_.Pop();
    return created_;
  }

 private:
  struct PendingComponent {
    Component* component;
    const ComponentType* type;
    // Points into the list given to Build, which has to stay alive and unchanged until the fields
    // are read.
    const Json* json;
    std::size_t object;
    std::size_t index;
  };

  void BuildObject(const Json& o, std::size_t index) {
    if (!o.is_object()) ctx_.Fail("expected an object");
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = false;
      for (const char* key : kObjectKeys) known = known || it.key() == key;
      if (!known) {
        ctx_.Push(it.key());
        ctx_.Fail("unknown field");
      }
    }
    std::string id;
    ReadOptional<std::string>(o, "id", ctx_, [&](const std::string& v) { id = v; });
    // With id "door" and no name the object is called "door"; with neither it is called "Object".
    std::string name = id.empty() ? std::string("Object") : id;
    ReadOptional<std::string>(o, "name", ctx_, [&](const std::string& v) { name = v; });
    // An empty id counts as none: it is neither checked here nor registered below.
    if (!id.empty() && byId_.count(id) != 0) {
      ctx_.Push("id");
      ctx_.Fail("duplicate id '" + id + "'");
    }
    Transform* parentTransform = parent_;
    if (o.contains("parent")) {
      ctx_.Push("parent");
      // The parent is resolved at once, while later entries do not exist yet, so a parent has to
      // stand before its children in the list.
      parentTransform = &detail::TransformOf(detail::ReadObjectRef(o["parent"], ctx_));
      ctx_.Pop();
    }
    bool isRect = o.contains("rect");
    // The presence of "rect" decides which transform is created; the cast to RectTransform below
    // relies on it.
    GameObject& object = engine_.CreateObject(name, scene_, isRect);
    if (parentTransform != nullptr) object.transform().SetParent(parentTransform, false);
    created_.push_back(&object);
    if (!id.empty()) byId_[id] = &object;
    ctx_.SetObjects(&byId_);

    ReadOptional<bool>(o, "active", ctx_, [&](const bool& v) { object.SetActive(v); });
    ReadOptional<std::string>(o, "tag", ctx_, [&](const std::string& v) { object.SetTag(v); });
    ReadOptional<int>(o, "layer", ctx_, [&](const int& v) { object.SetLayer(v); });
    if (isRect) {
      ctx_.Push("rect");
      if (!o["rect"].is_object()) ctx_.Fail("expected an object");
      ReadRect(o["rect"], static_cast<RectTransform&>(object.transform()), ctx_);
      ctx_.Pop();
    }
    // Position comes after the parent and the rect fields because a RectTransform converts it to
    // an anchored position using both. Under a 200 by 100 parent with pivot 0.5 and both anchors
    // at 0, the reference is (-100, -50), so position (10, 20) is stored as (110, 70) and replaces
    // an authored anchoredPosition.
    Transform& t = object.transform();
    ReadOptional<glm::vec3>(o, "position", ctx_, [&](const glm::vec3& v) { t.SetLocalPosition(v); });
    ReadOptional<glm::vec3>(o, "rotation", ctx_, [&](const glm::vec3& v) { t.SetLocalEulerAngles(v); });
    ReadOptional<glm::vec3>(o, "scale", ctx_, [&](const glm::vec3& v) { t.SetLocalScale(v); });
    if (o.contains("components")) {
      ctx_.Push("components");
      AddComponents(object, o["components"], index);
      ctx_.Pop();
    }
  }

  // Makes the components by type; their fields are read later, when every id is known.
  void AddComponents(GameObject& object, const Json& list, std::size_t objectIndex) {
    if (!list.is_array()) ctx_.Fail("expected a list");
    for (std::size_t c = 0; c < list.size(); ++c) {
      ctx_.Push(IndexStep(c));
      const Json& cj = list[c];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        ctx_.Push("type");
        ctx_.Fail("missing component type");
      }
      const ComponentType* type = engine_.types().FindComponent(cj["type"].get<std::string>());
      if (type == nullptr) {
        ctx_.Push("type");
        ctx_.Fail("unknown component type '" + cj["type"].get<std::string>() + "'");
      }
      Component& component = object.AddComponent(type->create());
      pending_.push_back({&component, type, &cj, objectIndex, c});
      ctx_.Pop();
    }
  }

  // Build still has its "objects" step pushed, so the three steps added here give errors the same
  // path as in the first pass.
  void ReadComponentFields() {
    for (const PendingComponent& p : pending_) {
      ctx_.Push(IndexStep(p.object));
      ctx_.Push("components");
      ctx_.Push(IndexStep(p.index));
      p.type->read(*p.component, *p.json, ctx_);
      ctx_.Pop();
      ctx_.Pop();
      ctx_.Pop();
    }
  }

  Engine& engine_;
  ReadContext& ctx_;
  Scene* scene_;
  Transform* parent_;
  std::map<std::string, GameObject*> byId_;
  std::vector<GameObject*> created_;
  std::vector<PendingComponent> pending_;
};

}  // namespace detail

std::vector<GameObject*> BuildObjects(Engine& engine, const Json& objects, ReadContext& ctx, Scene* scene,
                                      Transform* parent) {
  return detail::ObjectBuilder(engine, ctx, scene, parent).Build(objects);
}

}  // namespace engine
