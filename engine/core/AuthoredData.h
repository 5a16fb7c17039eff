// Reading authored content (scenes, templates, settings objects) from JSON into C++
// objects. A type lists its authored fields once in a static Describe(FieldList<T>&);
// member types decide how a value is read: numbers, text, vectors, colours, Euler angles,
// lists, nested described structs, references to objects or components of the same file
// (by object id), templates and settings objects (by resource name). Every error names
// the file and the field path. Depends on core and nlohmann-json only.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Fwd.h"
#include "engine/core/SerializationCallbacks.h"

namespace engine {

using Json = nlohmann::json;

// A content error: "<file>: <field path>: <what is wrong>".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A template known by resource name, loaded on first use.
using TemplateRef = std::shared_ptr<const Template>;

// Base of editor-authored settings objects loaded by resource name.
class SettingsObject {
 public:
  virtual ~SettingsObject() = default;
};

// "[index]": the step of a list element in a field's path.
std::string IndexStep(std::size_t index);

// Where a value is being read from, for references and error messages.
class ReadContext {
 public:
  ReadContext(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {}

  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;
  void Push(const std::string& part) { path_.push_back(part); }
  void Pop() { path_.pop_back(); }

  // Object ids of the file being read (scenes and templates).
  void SetObjects(const std::map<std::string, GameObject*>* objects) { objects_ = objects; }
  GameObject* FindObject(const std::string& id) const;
  Resources& resources() const;
  const std::string& file() const { return file_; }
  // The name a file ".../resources/Sub/Name.json" is known by: its last part, "Name".
  std::string resourceName() const;

 private:
  std::string file_;
  std::vector<std::string> path_;
  Resources* resources_;
  const std::map<std::string, GameObject*>* objects_ = nullptr;
};

template <class T>
class FieldList;

template <class T>
concept Described = requires(FieldList<T>& f) {
  T::Describe(f);
};

template <class T>
void ReadValue(const Json& json, T& value, ReadContext& ctx);

// The authored fields of T: name and how to read it.
template <class T>
class FieldList {
 public:
  struct Field {
    std::string name;
    std::function<void(const Json&, T&, ReadContext&)> read;
  };

  template <class M>
  FieldList& Add(const char* name, M T::*member) {
    fields_.push_back(
        {name, [member](const Json& j, T& obj, ReadContext& ctx) { ReadValue(j, obj.*member, ctx); }});
    return *this;
  }
  // Fields of a base class, listed by the base's own Describe.
  template <class Base>
  FieldList& Inherit() {
    FieldList<Base> base;
    Base::Describe(base);
    for (auto& f : base.fields())
      fields_.push_back({f.name, [read = f.read](const Json& j, T& obj, ReadContext& ctx) {
                           read(j, static_cast<Base&>(obj), ctx);
                         }});
    return *this;
  }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

// Reads the members of `json` (an object) into `obj`; `skip` lists keys that belong to
// the container (such as "type"). Unknown keys are errors, to catch typos in content.
template <class T>
void ReadFields(const Json& json, T& obj, ReadContext& ctx, std::initializer_list<const char*> skip = {}) {
  if (!json.is_object()) ctx.Fail("expected an object");
  static const FieldList<T> list = [] {
    FieldList<T> l;
    if constexpr (Described<T>) T::Describe(l);
    return l;
  }();
  for (auto it = json.begin(); it != json.end(); ++it) {
    bool skipped = false;
    for (const char* s : skip) skipped = skipped || it.key() == s;
    if (skipped) continue;
    const typename FieldList<T>::Field* field = nullptr;
    for (const auto& f : list.fields())
      if (f.name == it.key()) field = &f;
    ctx.Push(it.key());
    if (field == nullptr) ctx.Fail("unknown field");
    field->read(it.value(), obj, ctx);
    ctx.Pop();
  }
  if constexpr (std::is_base_of_v<ISerializationCallbackReceiver, T>) obj.OnAfterDeserialize();
}

namespace detail {
template <class T>
struct IsAssetPointer : std::false_type {};
template <class A>
struct IsAssetPointer<std::shared_ptr<A>> : std::is_base_of<Asset, std::remove_const_t<A>> {};
GameObject& ReadObjectRef(const Json& json, ReadContext& ctx);
// For "id:TypeName" the named component (failing if absent); null for a plain "id".
Component* ReadNamedComponentRef(const Json& json, ReadContext& ctx);
TemplateRef ReadTemplateRef(const Json& json, ReadContext& ctx);
// An asset by name (null for JSON null), loaded through the resources' loader for `type`.
std::shared_ptr<Asset> ReadAssetRef(const Json& json, ReadContext& ctx, const std::type_info& type);
SettingsObject& ReadSettingsRef(const Json& json, ReadContext& ctx, const std::type_info& type);
template <int N>
glm::vec<N, float> ReadVec(const Json& json, ReadContext& ctx) {
  if (!json.is_array() || json.size() != N)
    ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) {
    if (!json[static_cast<std::size_t>(i)].is_number()) ctx.Fail("expected numbers");
    v[i] = json[static_cast<std::size_t>(i)].get<float>();
  }
  return v;
}
glm::vec4 ReadColor(const Json& json, ReadContext& ctx);
glm::quat EulerToQuat(glm::vec3 degrees);
Transform& TransformOf(GameObject& object);
template <class T>
T* ComponentOf(GameObject& object);
}  // namespace detail

template <class T>
void ReadValue(const Json& json, T& value, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) ctx.Fail("expected true or false");
    value = json.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (!json.is_number_integer()) ctx.Fail("expected an integer");
    value = static_cast<T>(json.get<long long>());
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer()) ctx.Fail("expected an integer");
    // Out-of-range numbers are errors, never silently wrapped into another value.
    bool fits =
        json.is_number_unsigned()
            ? json.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
            : (std::is_signed_v<T>
                   ? json.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                         json.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max())
                   : json.get<long long>() >= 0);
    if (!fits) ctx.Fail("the number " + json.dump() + " is out of range");
    value = json.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) ctx.Fail("expected a number");
    value = json.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) ctx.Fail("expected text");
    value = json.get<std::string>();
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    value = detail::ReadVec<2>(json, ctx);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    value = detail::ReadVec<3>(json, ctx);
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    value = detail::ReadColor(json, ctx);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    glm::vec3 euler = detail::ReadVec<3>(json, ctx);  // authored as Euler degrees
    value = detail::EulerToQuat(euler);
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    value = detail::ReadTemplateRef(json, ctx);
  } else if constexpr (detail::IsAssetPointer<T>::value) {
    using A = std::remove_const_t<typename T::element_type>;
    value = std::static_pointer_cast<A>(detail::ReadAssetRef(json, ctx, typeid(A)));
  } else if constexpr (std::is_same_v<T, GameObject*>) {
    value = json.is_null() ? nullptr : &detail::ReadObjectRef(json, ctx);
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<SettingsObject, std::remove_pointer_t<T>>) {
    using S = std::remove_pointer_t<T>;
    value = json.is_null() ? nullptr : &static_cast<S&>(detail::ReadSettingsRef(json, ctx, typeid(S)));
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
    using C = std::remove_pointer_t<T>;
    if (json.is_null()) {
      value = nullptr;
    } else {
      // "id" takes the object's first component of the field's type; "id:TypeName" the
      // first one of that registered type (several installers on one object, say).
      Component* named = detail::ReadNamedComponentRef(json, ctx);
      if (named != nullptr) {
        value = dynamic_cast<C*>(named);
        if (value == nullptr)
          ctx.Fail("component '" + json.get<std::string>() + "' is not of the field's type");
      } else {
        GameObject& object = detail::ReadObjectRef(json, ctx);
        value = detail::ComponentOf<C>(object);
        if (value == nullptr)
          ctx.Fail("object '" + json.get<std::string>() + "' has no component of the field's type");
      }
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         value.push_back(std::declval<typename T::value_type>());
                       }) {
    if (!json.is_array()) ctx.Fail("expected a list");
    value.clear();
    for (std::size_t i = 0; i < json.size(); ++i) {
      ctx.Push(IndexStep(i));
      typename T::value_type element{};
      ReadValue(json[i], element, ctx);
      value.push_back(std::move(element));
      ctx.Pop();
    }
  } else {
    static_assert(Described<T> || std::is_base_of_v<ISerializationCallbackReceiver, T>,
                  "authored field of a type that has no Describe()");
    ReadFields(json, value, ctx);
  }
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine::detail {
template <class T>
T* ComponentOf(GameObject& object) {
  if constexpr (std::is_same_v<T, Transform>)
    return &object.transform();
  else
    return object.GetComponent<T>();
}
}  // namespace engine::detail
