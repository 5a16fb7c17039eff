/*
 * Searches a template's JSON, in file order, for the first component of a given type that has a
 * given field, and returns a pointer into that JSON, or null. Malformed entries met on the way
 * fail through the context.
 */
#include "engine/core/Template.h"

#include <string>

namespace engine::detail {

const Json* FindAuthoredField(const Template& source, const std::string& componentType,
                              const std::string& field, ReadContext& ctx) {
  const Json& objects = source.objects();
  ctx.Push("objects");
  if (!objects.is_array()) ctx.Fail("expected a list");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ctx.Push(IndexStep(i));
    const Json& object = objects[i];
    if (!object.is_object()) ctx.Fail("expected an object");
    auto components = object.find("components");
    if (components != object.end()) {
      ctx.Push("components");
      if (!components->is_array()) ctx.Fail("expected a list");
      for (std::size_t c = 0; c < components->size(); ++c) {
        ctx.Push(IndexStep(c));
        const Json& component = (*components)[c];
        auto type = component.find("type");  // end() for anything but an object
        if (type == component.end() || !type->is_string()) {
          ctx.Push("type");
          ctx.Fail("missing component type");
        }
        auto value = component.find(field);
        if (*type == componentType && value != component.end()) {
          // The path steps stay pushed on a hit, so the context names the found field when the
          // caller reads it; a search without a hit pops its steps again.
          ctx.Push(field);
          return &*value;
        }
        ctx.Pop();
      }
      ctx.Pop();
    }
    ctx.Pop();
  }
  ctx.Pop();
  return nullptr;
}

}  // namespace engine::detail
