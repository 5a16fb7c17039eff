// A template object (what an editor calls a prefab): the authored objects of one
// resource file, copied into a scene by Engine::Instantiate. The first object is the
// root; the others name their parent by id.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/AuthoredData.h"

namespace engine {

class Template {
 public:
  Template(std::string name, std::string file, Json objects)
      : name_(std::move(name)), file_(std::move(file)), objects_(std::move(objects)) {}

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  // The "objects" array as authored.
  const Json& objects() const { return objects_; }

 private:
  std::string name_;
  std::string file_;
  Json objects_;
};

namespace detail {
// The value of `field` on the first component of type `componentType` (in file order) that
// authors it, with `ctx` pointing at it; null when none does. Malformed object or component
// lists are content errors.
const Json* FindAuthoredField(const Template& source, const std::string& componentType,
                              const std::string& field, ReadContext& ctx);
}  // namespace detail

// Reads one authored field of a component of a template without building any object, such as
// a hat's picture before the hat exists. `componentType` is the registered type name. Empty
// when no such component authors the field; a malformed value throws ContentError naming the
// file and the field's path. `resources` is needed only by asset, template and settings
// references; references to the template's own objects cannot be read this way.
template <class T>
std::optional<T> ReadAuthoredField(const Template& source, const std::string& componentType,
                                   const std::string& field, Resources* resources = nullptr) {
  static_assert(!std::is_same_v<T, GameObject*> &&
                    !(std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>),
                "object references need the built objects of the template");
  ReadContext ctx(source.file(), resources);
  const Json* json = detail::FindAuthoredField(source, componentType, field, ctx);
  if (json == nullptr) return std::nullopt;
  T value{};
  ReadValue(*json, value, ctx);
  return value;
}

}  // namespace engine
