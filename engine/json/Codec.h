// How each kind of saved value is named, written and read: `Codec<T>` for values and
// `KeyCodec<K>` for dictionary keys. The basic types and lists live here; described
// records in Members.h; other modules specialise Codec for their own containers.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/TypeNames.h"

namespace engine::json {

// A value kind of the save format. A specialisation provides:
//   static std::string TypeName();          // "Full.Name, Library", as used in "$type"
//   static Json Write(const T& value);
//   static void Read(const Json& json, T& value, Rejections* rejected);
//       // fills `value` in place; ReadError for a value of the wrong kind, and a value of
//       // the right kind outside what T holds goes to Reject (value left as it was)
template <class T>
struct Codec;

// "Full.Name, Library".
inline std::string QualifiedName(const std::string& fullName, const std::string& library) {
  return fullName + ", " + library;
}

// A nested object's "$type", when present, must name `expected`.
inline void CheckTypeName(const Json& object, const std::string& expected) {
  auto it = object.find("$type");
  if (it == object.end()) return;
  if (!it->is_string() || it->get_ref<const std::string&>() != expected)
    throw ReadError("\"$type\" " + (it->is_string() ? it->get<std::string>() : it->dump()) +
                    " is not compatible with " + expected);
}

template <>
struct Codec<bool> {
  static std::string TypeName() { return QualifiedName(names::BOOL, names::BASIC_LIBRARY); }
  static Json Write(bool value) { return value; }
  static void Read(const Json& json, bool& value, Rejections* /*rejected*/) {
    if (!json.is_boolean()) throw ReadError("expected a boolean, found " + KindOf(json));
    value = json.get<bool>();
  }
};

// Signed integers of one width; a JSON integer outside the range is rejected, never wrapped.
template <class Int>
struct IntegerCodec {
  static Json Write(Int value) { return static_cast<std::int64_t>(value); }
  static void Read(const Json& json, Int& value, Rejections* rejected) {
    if (json.is_number_unsigned()) {
      auto number = json.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
        return Reject(rejected, ReadError(json.dump() + " is out of range"));
      value = static_cast<Int>(number);
    } else if (json.is_number_integer()) {
      auto number = json.get<std::int64_t>();
      if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
        return Reject(rejected, ReadError(json.dump() + " is out of range"));
      value = static_cast<Int>(number);
    } else {
      throw ReadError("expected an integer, found " + KindOf(json));
    }
  }
};

template <>
struct Codec<std::int32_t> : IntegerCodec<std::int32_t> {
  static std::string TypeName() { return QualifiedName(names::INT32, names::BASIC_LIBRARY); }
};

template <>
struct Codec<std::int64_t> : IntegerCodec<std::int64_t> {
  static std::string TypeName() { return QualifiedName(names::INT64, names::BASIC_LIBRARY); }
};

// 64-bit floats. JSON has no NaN or infinities; they are written as the texts "NaN",
// "Infinity" and "-Infinity" and read back from them, so no value makes a file unreadable.
template <>
struct Codec<double> {
  static std::string TypeName() { return QualifiedName(names::FLOAT64, names::BASIC_LIBRARY); }
  static Json Write(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
  }
  static void Read(const Json& json, double& value, Rejections* /*rejected*/) {
    if (json.is_number()) {
      value = json.get<double>();
      return;
    }
    if (json.is_string()) {
      const auto& text = json.get_ref<const std::string&>();
      if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return;
      }
      if (text == "Infinity" || text == "-Infinity") {
        value = text[0] == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
        return;
      }
    }
    throw ReadError("expected a number, found " + KindOf(json));
  }
};

// Text; null (a missing reference in the format) reads as empty text.
template <>
struct Codec<std::string> {
  static std::string TypeName() { return QualifiedName(names::TEXT, names::BASIC_LIBRARY); }
  static Json Write(const std::string& value) { return value; }
  static void Read(const Json& json, std::string& value, Rejections* /*rejected*/) {
    if (json.is_null()) {
      value.clear();
      return;
    }
    if (!json.is_string()) throw ReadError("expected text, found " + KindOf(json));
    value = json.get<std::string>();
  }
};

// Lists: {"$type": "Basic.List`1[[<element>]], Basic", "$values": [...]}. A plain array is
// read as well. Read elements are appended to the list the record already holds; a rejected
// element is appended with its type's default value.
template <class E>
struct Codec<std::vector<E>> {
  static std::string TypeName() {
    return QualifiedName(std::string(names::LIST) + "[[" + Codec<E>::TypeName() + "]]", names::BASIC_LIBRARY);
  }
  static Json Write(const std::vector<E>& list) {
    Json values = Json::array();
    for (const E& element : list) values.push_back(Codec<E>::Write(element));
    Json object = Json::object();
    object["$type"] = TypeName();
    object["$values"] = std::move(values);
    return object;
  }
  static void Read(const Json& json, std::vector<E>& list, Rejections* rejected) {
    const Json* values = &json;
    if (json.is_object()) {
      CheckTypeName(json, TypeName());
      auto it = json.find("$values");
      if (it == json.end()) throw ReadError("a list object without \"$values\"");
      values = &*it;
    }
    if (!values->is_array()) throw ReadError("expected a list, found " + KindOf(*values));
    std::size_t index = 0;
    for (const Json& element : *values) {
      E item{};
      ReadWithin(std::to_string(index), rejected, [&] { Codec<E>::Read(element, item, rejected); });
      list.push_back(std::move(item));
      ++index;
    }
  }
};

// Dictionary keys as member names: text as it is, integers in decimal.
template <class K>
struct KeyCodec;

template <>
struct KeyCodec<std::string> {
  static std::string ToName(const std::string& key) { return key; }
  static void FromName(const std::string& name, std::string& key) { key = name; }
};

template <class Int>
struct IntegerKeyCodec {
  static std::string ToName(Int key) { return std::to_string(key); }
  static void FromName(const std::string& name, Int& key) {
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, key);
    if (name.empty() || ec != std::errc() || ptr != end)
      throw ReadError("not a " + std::to_string(sizeof(Int) * 8) + "-bit integer key");
  }
};

template <>
struct KeyCodec<std::int32_t> : IntegerKeyCodec<std::int32_t> {};
template <>
struct KeyCodec<std::int64_t> : IntegerKeyCodec<std::int64_t> {};

}  // namespace engine::json
