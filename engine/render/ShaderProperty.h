// Shader property names interned to small integers once ("_MainTex" -> 3), so materials
// and global values are looked up without comparing strings every frame.
#pragma once

#include <string>

namespace engine {

class PropertyId {
 public:
  PropertyId() = default;
  PropertyId(const char* name) : id_(Intern(name)) {}         // NOLINT: names convert implicitly
  PropertyId(const std::string& name) : id_(Intern(name)) {}  // NOLINT
  static PropertyId FromIndex(int id) {
    PropertyId p;
    p.id_ = id;
    return p;
  }
  int id() const { return id_; }
  const std::string& name() const { return NameOf(id_); }
  bool operator==(const PropertyId& other) const { return id_ == other.id_; }
  bool operator<(const PropertyId& other) const { return id_ < other.id_; }

  static int Intern(const std::string& name);
  static const std::string& NameOf(int id);

 private:
  int id_ = -1;
};

}  // namespace engine
