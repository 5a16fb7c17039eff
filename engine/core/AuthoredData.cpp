/*
 * Turns JSON references and colours into live objects for the field readers in the header, and
 * builds the text of content errors. The readers share one ReadContext, which holds the file name,
 * the path of the field being read, the object ids and the resources. Each reader checks the JSON
 * type first and reports a mismatch through ReadContext::Fail, which throws, so code after a
 * failed check never runs.
 */
#include "engine/core/AuthoredData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string IndexStep(std::size_t index) {
  // Appended rather than `"[" + std::to_string(index)`: gcc 12 optimising that operator+
  // reports a false overlap (-Wrestrict) inside std::string.
  std::string step = "[";
  step += std::to_string(index);
  step += ']';
  return step;
}

// Steps are joined with a dot unless the next one is a list index, so "installers" and "[2]" give
// "installers[2]", while "size" and "x" give "size.x". With no steps pushed, the result is the
// file name alone.
std::string ReadContext::Where() const {
  std::string where = file_;
  std::string path;
  for (const std::string& part : path_) {
    if (!path.empty() && part.front() != '[') path += '.';
    path += part;
  }
  if (!path.empty()) where += ": " + path;
  return where;
}

void ReadContext::Fail(const std::string& what) const {
  throw ContentError(Where() + ": " + what);
}

std::string ReadContext::resourceName() const {
  std::size_t slash = file_.find_last_of('/');
  std::string base = slash == std::string::npos ? file_ : file_.substr(slash + 1);
  // Only the last extension goes: "Sub/Door.big.json" gives "Door.big". A name without a dot is
  // returned whole.
  std::size_t dot = base.rfind('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

GameObject* ReadContext::FindObject(const std::string& id) const {
  // Until SetObjects is called there are no ids to look up, so every id counts as unknown.
  if (objects_ == nullptr) return nullptr;
  auto it = objects_->find(id);
  return it == objects_->end() ? nullptr : it->second;
}

Resources& ReadContext::resources() const {
  if (resources_ == nullptr) Fail("references to resources are not allowed here");
  return *resources_;
}

namespace detail {

GameObject& ReadObjectRef(const Json& json, ReadContext& ctx) {
  if (!json.is_string()) ctx.Fail("expected an object id");
  GameObject* object = ctx.FindObject(json.get<std::string>());
  if (object == nullptr) ctx.Fail("no object with id '" + json.get<std::string>() + "'");
  return *object;
}

Component* ReadNamedComponentRef(const Json& json, ReadContext& ctx) {
  if (!json.is_string()) ctx.Fail("expected an object id");
  std::string text = json.get<std::string>();
  auto colon = text.find(':');
  // Null means only that no type was named, and ReadValue then takes the first component that fits
  // the field. An id or type that is named but absent fails instead.
  if (colon == std::string::npos) return nullptr;
  std::string id = text.substr(0, colon);
  std::string typeName = text.substr(colon + 1);
  GameObject* object = ctx.FindObject(id);
  if (object == nullptr) ctx.Fail("no object with id '" + id + "'");
  TypeRegistry& types = ctx.resources().types();
  for (const auto& component : object->components()) {
    const Component& ref = *component;
    // typeid of the reference gives the component's dynamic type, so "door:Base" does not match a
    // component of a class derived from Base.
    const ComponentType* type = types.FindComponent(std::type_index(typeid(ref)));
    if (type != nullptr && type->name == typeName) return component.get();
  }
  ctx.Fail("object '" + id + "' has no component " + typeName);
}

TemplateRef ReadTemplateRef(const Json& json, ReadContext& ctx) {
  if (json.is_null()) return nullptr;
  if (!json.is_string()) ctx.Fail("expected a template's resource name");
  try {
    return ctx.resources().LoadTemplate(json.get<std::string>());
  } catch (const ContentError& e) {
    // Failing again through this context puts the referring file and field path in front of the
    // inner message, so the error shows both where the reference stands and what went wrong behind
    // it.
    ctx.Fail(std::string("cannot load template: ") + e.what());
  }
}

std::shared_ptr<Asset> ReadAssetRef(const Json& json, ReadContext& ctx, const std::type_info& type) {
  if (json.is_null()) return nullptr;
  if (!json.is_string()) ctx.Fail("expected an asset's name");
  try {
    return ctx.resources().LoadAsset(type, json.get<std::string>());
  } catch (const ContentError& e) {
    ctx.Fail(std::string("cannot load asset: ") + e.what());
  }
}

SettingsObject& ReadSettingsRef(const Json& json, ReadContext& ctx, const std::type_info& type) {
  if (!json.is_string()) ctx.Fail("expected a settings object's resource name");
  try {
    return ctx.resources().LoadSettings(json.get<std::string>(), type);
  } catch (const ContentError& e) {
    ctx.Fail(std::string("cannot load settings: ") + e.what());
  }
}

glm::vec4 ReadColor(const Json& json, ReadContext& ctx) {
  if (json.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA", every digit hexadecimal.
    std::string text = json.get<std::string>();
    // The length is tested before text[0] is read, and the digit test ensures that std::stoi below
    // gets only hexadecimal pairs.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
              text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 255/255, 128/255 and 0/255, about (1, 0.502, 0), with alpha 1 as no fourth
    // pair is present.
    return glm::vec4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
  }
  // Array numbers are taken as they stand, not divided by 255. Any size but three goes to
  // ReadVec<4>, which rejects all but four.
  if (json.is_array() && json.size() == 3) return glm::vec4(ReadVec<3>(json, ctx), 1.0f);
  return ReadVec<4>(json, ctx);
}

glm::quat EulerToQuat(glm::vec3 degrees) {
  return Transform::EulerToQuat(degrees);
}

Transform& TransformOf(GameObject& object) {
  return object.transform();
}

}  // namespace detail
}  // namespace engine
