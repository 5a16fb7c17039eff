// Records: a type lists its saved members once, in file order, in a static
// `Describe(engine::json::Members<T>&)`, together with its namespace-qualified name and
// library. The member's C++ type picks its Codec. Reading matches file members to record
// members by exact name, then ignoring letter case; unknown members are skipped and
// missing ones keep their value, and so do members whose value is out of their range.
#pragma once

#include <algorithm>
#include <cctype>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/Codec.h"

namespace engine::json {

template <class T>
class Members;

// The values a saved integer member may take from a file, both ends included, on top of what
// its type holds. A value outside is rejected (see Rejections) and the member keeps its value.
struct Bounds {
  std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

// Counts, indices and times since an epoch.
inline constexpr Bounds NOT_NEGATIVE{0, std::numeric_limits<std::int64_t>::max()};

template <class T>
concept Described = requires(Members<T>& members) {
  T::Describe(members);
};

// Name of a described record, without its members.
class RecordName {
 public:
  // "Game.Data.PlayerData".
  const std::string& FullName() const { return fullName_; }
  const std::string& Library() const { return library_; }
  // "Game.Data.PlayerData, Milliner": the record's "$type".
  std::string TypeName() const { return QualifiedName(fullName_, library_); }
  // "PlayerData": the last part of the full name.
  std::string ClassName() const {
    auto dot = fullName_.rfind('.');
    return dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
  }

 protected:
  std::string fullName_;
  std::string library_;
};

template <class T>
class Members : public RecordName {
 public:
  // The record's namespace-qualified name ("Game.Data.PlayerData") and library.
  void Type(std::string fullName, std::string library) {
    fullName_ = std::move(fullName);
    library_ = std::move(library);
  }

  // One saved member under its JSON name; members are written in the order added.
  template <class C, class V>
  requires std::is_base_of_v<C, T>
  void Add(std::string jsonName, V C::*member) {
    Member entry;
    entry.folded = Fold(jsonName);
    entry.name = std::move(jsonName);
    entry.write = [member](const T& record) { return Codec<V>::Write(record.*member); };
    entry.read = [member](const Json& json, T& record, Rejections* rejected) {
      Codec<V>::Read(json, record.*member, rejected);
    };
    members_.push_back(std::move(entry));
  }

  // An integer member that takes from a file only values within `bounds`.
  template <class C, class V>
  requires std::is_base_of_v<C, T> && std::is_integral_v<V> && std::is_signed_v<V>
  void Add(std::string jsonName, V C::*member, Bounds bounds) {
    Add(jsonName, member);
    members_.back().read = [member, bounds](const Json& json, T& record, Rejections* rejected) {
      V value = record.*member;
      Codec<V>::Read(json, value, rejected);
      const auto wide = static_cast<std::int64_t>(value);
      if (wide < bounds.min || wide > bounds.max) {
        const auto least = std::max<std::int64_t>(bounds.min, std::numeric_limits<V>::min());
        const auto most = std::min<std::int64_t>(bounds.max, std::numeric_limits<V>::max());
        return Reject(rejected, ReadError(std::to_string(wide) + " is out of range (" +
                                          std::to_string(least) + " to " + std::to_string(most) + ")"));
      }
      record.*member = value;
    };
  }

  Json Write(const T& record) const {
    Json object = Json::object();
    object["$type"] = TypeName();
    for (const Member& m : members_) object[m.name] = m.write(record);
    return object;
  }

  // Fills `record` from the members of `object` in file order; "$type" is not looked at.
  // Out-of-range values go to `rejected` (thrown when it is null).
  void ReadMembers(const Json& object, T& record, Rejections* rejected = nullptr) const {
    if (!object.is_object()) throw ReadError("expected an object, found " + KindOf(object));
    for (auto it = object.begin(); it != object.end(); ++it) {
      const Member* m = Find(it.key());
      if (m == nullptr) continue;
      ReadWithin(m->name, rejected, [&] { m->read(it.value(), record, rejected); });
    }
  }

 private:
  struct Member {
    std::string name;
    std::string folded;
    std::function<Json(const T&)> write;
    std::function<void(const Json&, T&, Rejections*)> read;
  };

  static std::string Fold(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }

  const Member* Find(const std::string& name) const {
    for (const Member& m : members_)
      if (m.name == name) return &m;
    std::string folded = Fold(name);
    for (const Member& m : members_)
      if (m.folded == folded) return &m;
    return nullptr;
  }

  std::vector<Member> members_;
};

// The description of T, built once.
template <Described T>
const Members<T>& MembersOf() {
  static const Members<T> members = [] {
    Members<T> m;
    T::Describe(m);
    return m;
  }();
  return members;
}

// A described record nested in another value: its "$type", when present, is checked.
template <Described T>
struct Codec<T> {
  static std::string TypeName() { return MembersOf<T>().TypeName(); }
  static Json Write(const T& record) { return MembersOf<T>().Write(record); }
  static void Read(const Json& json, T& record, Rejections* rejected) {
    if (json.is_object()) CheckTypeName(json, TypeName());
    MembersOf<T>().ReadMembers(json, record, rejected);
  }
};

}  // namespace engine::json
