#include "engine/core/ObjectBuilder.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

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
  if (!o.contains(key)) return;
  ctx.Push(key);
  T value{};
  ReadValue(o[key], value, ctx);
  apply(value);
  ctx.Pop();
}

}  // namespace

std::vector<GameObject*> BuildObjects(Engine& engine, const Json& objects, ReadContext& ctx, Scene* scene,
                                      Transform* parent) {
  std::map<std::string, GameObject*> byId;
  std::vector<GameObject*> created;
  struct PendingComponent {
    Component* component;
    const ComponentType* type;
    const Json* json;
    std::string path;
  };
  std::vector<PendingComponent> pending;
  ctx.Push("objects");
  try {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Json& o = objects[i];
      ctx.Push("[" + std::to_string(i) + "]");
      if (!o.is_object()) ctx.Fail("expected an object");
      for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        for (const char* key : kObjectKeys) known = known || it.key() == key;
        if (!known) {
          ctx.Push(it.key());
          ctx.Fail("unknown field");
        }
      }
      std::string id = o.value("id", "");
      std::string name = o.value("name", id.empty() ? std::string("Object") : id);
      bool isRect = o.contains("rect");
      if (!id.empty() && byId.count(id) != 0) {
        ctx.Push("id");
        ctx.Fail("duplicate id '" + id + "'");
      }
      Transform* parentTransform = parent;
      if (o.contains("parent")) {
        ctx.Push("parent");
        parentTransform = &detail::TransformOf(detail::ReadObjectRef(o["parent"], ctx));
        ctx.Pop();
      }
      GameObject& object = engine.CreateObject(name, scene, isRect);
      if (parentTransform != nullptr) object.transform().SetParent(parentTransform, false);
      created.push_back(&object);
      if (!id.empty()) byId[id] = &object;
      ctx.SetObjects(&byId);
      ReadOptional<bool>(o, "active", ctx, [&](const bool& v) { object.SetActive(v); });
      ReadOptional<std::string>(o, "tag", ctx, [&](const std::string& v) { object.SetTag(v); });
      ReadOptional<int>(o, "layer", ctx, [&](const int& v) { object.SetLayer(v); });
      if (isRect) {
        ctx.Push("rect");
        if (!o["rect"].is_object()) ctx.Fail("expected an object");
        ReadRect(o["rect"], static_cast<RectTransform&>(object.transform()), ctx);
        ctx.Pop();
      }
      ReadOptional<glm::vec3>(o, "position", ctx,
                              [&](const glm::vec3& v) { object.transform().SetLocalPosition(v); });
      ReadOptional<glm::vec3>(o, "rotation", ctx,
                              [&](const glm::vec3& v) { object.transform().SetLocalEulerAngles(v); });
      ReadOptional<glm::vec3>(o, "scale", ctx,
                              [&](const glm::vec3& v) { object.transform().SetLocalScale(v); });
      if (o.contains("components")) {
        ctx.Push("components");
        const Json& list = o["components"];
        if (!list.is_array()) ctx.Fail("expected a list");
        for (std::size_t c = 0; c < list.size(); ++c) {
          ctx.Push("[" + std::to_string(c) + "]");
          const Json& cj = list[c];
          if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Push("type");
            ctx.Fail("missing component type");
          }
          const ComponentType* type = engine.types().FindComponent(cj["type"].get<std::string>());
          if (type == nullptr) {
            ctx.Push("type");
            ctx.Fail("unknown component type '" + cj["type"].get<std::string>() + "'");
          }
          Component& component = object.AddComponent(type->create());
          pending.push_back({&component, type, &cj, std::to_string(i) + "/" + std::to_string(c)});
          ctx.Pop();
        }
        ctx.Pop();
      }
      ctx.Pop();
    }
    // Second pass: fields, now that every id is known.
    for (const PendingComponent& p : pending) {
      auto slash = p.path.find('/');
      ctx.Push("[" + p.path.substr(0, slash) + "]");
      ctx.Push("components");
      ctx.Push("[" + p.path.substr(slash + 1) + "]");
      p.type->read(*p.component, *p.json, ctx);
      ctx.Pop();
      ctx.Pop();
      ctx.Pop();
    }
  } catch (...) {
    // Leave nothing half-built behind.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      if ((*it)->transform().parent() == nullptr || (*it)->transform().parent() == parent)
        engine.DestroyNow(**it);
    ctx.SetObjects(nullptr);
    throw;
  }
  ctx.SetObjects(nullptr);
  ctx.Pop();
  return created;
}

}  // namespace engine
