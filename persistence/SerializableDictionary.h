// The shared package's keyed saved data. Entries live in an insertion-ordered hash map, so
// save files list them in the order they were first added. The save container's JSON
// writer sees an ordinary dictionary ("$type" then one member per entry); the engine's
// authored-data reader sees two flat arrays, filled and emptied by the serialization
// callbacks. Depends on engine/core (callback interface) and engine/json.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SerializationCallbacks.h"
#include "engine/json/Codec.h"
#include "persistence/LibraryNames.h"

namespace VarnelCommon::Common::Types {

// Marker base of the family.
class SerializableDictionaryBase {
 public:
  // Marker base of value-storage wrappers.
  class Storage {};

  // The inner map: a hash map that iterates in insertion order. Keys compare with ==
  // (ordinal and case-sensitive for text).
  template <class TKey, class TValue>
  class Dictionary {
   public:
    using value_type = std::pair<const TKey, TValue>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<TKey, TValue>> entries) {
      for (const auto& [key, value] : entries) Set(key, value);
    }
    Dictionary(const Dictionary& other) { *this = other; }
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(const Dictionary& other) {
      if (this == &other) return *this;
      Clear();
      for (const value_type& entry : other) Set(entry.first, entry.second);
      return *this;
    }
    Dictionary& operator=(Dictionary&&) noexcept = default;

    // The value of `key`; throws std::out_of_range for a missing key.
    TValue& Get(const TKey& key) {
      auto it = index_.find(key);
      if (it == index_.end()) throw std::out_of_range("the key is not in the dictionary");
      return it->second->second;
    }
    const TValue& Get(const TKey& key) const { return const_cast<Dictionary&>(*this).Get(key); }
    // Adds `key` at the end or overwrites its value in place.
    void Set(const TKey& key, TValue value) {
      auto it = index_.find(key);
      if (it != index_.end()) {
        it->second->second = std::move(value);
        return;
      }
      entries_.emplace_back(key, std::move(value));
      index_.emplace(key, std::prev(entries_.end()));
    }
    // Adds a new key; throws std::invalid_argument when it is present.
    void Add(const TKey& key, TValue value) {
      if (ContainsKey(key)) throw std::invalid_argument("an entry with the same key already exists");
      Set(key, std::move(value));
    }
    bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }
    bool TryGetValue(const TKey& key, TValue& value) const {
      auto it = index_.find(key);
      if (it == index_.end()) return false;
      value = it->second->second;
      return true;
    }
    // True when the key was present.
    bool Remove(const TKey& key) {
      auto it = index_.find(key);
      if (it == index_.end()) return false;
      entries_.erase(it->second);
      index_.erase(it);
      return true;
    }
    void Clear() {
      entries_.clear();
      index_.clear();
    }
    std::size_t Count() const { return entries_.size(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

   private:
    std::list<value_type> entries_;
    std::unordered_map<TKey, iterator> index_;
  };
};

// Wrapper for values stored in the engine's arrays through a storage type.
template <class T>
class SerializableDictionaryStorage : public SerializableDictionaryBase::Storage {
 public:
  T data{};
};

// The dictionary. With TValueStorage = TValue the values go into the engine's value array
// as they are; otherwise TValueStorage derives from SerializableDictionaryStorage<TValue>
// and each value is wrapped in one.
template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase,
                               public engine::ISerializationCallbackReceiver {
  static constexpr bool STORES_VALUES = std::is_same_v<TValue, TValueStorage>;
  static_assert(STORES_VALUES || (std::is_base_of_v<SerializableDictionaryStorage<TValue>, TValueStorage> &&
                                  std::is_default_constructible_v<TValueStorage>),
                "a storage type derives from SerializableDictionaryStorage<TValue>");

 public:
  using Map = SerializableDictionaryBase::Dictionary<TKey, TValue>;

  SerializableDictionary() = default;
  // The entries are a copy of `dictionary`.
  explicit SerializableDictionary(const Map& dictionary) : m_Dictionary(dictionary) {}
  SerializableDictionary(std::initializer_list<std::pair<TKey, TValue>> entries) : m_Dictionary(entries) {}

  // Replaces the entries with a copy of `dictionary`'s, in its order.
  void CopyFrom(const Map& dictionary) {
    m_Dictionary.Clear();
    for (const auto& [key, value] : dictionary) m_Dictionary.Set(key, value);
  }

  TValue& Get(const TKey& key) { return m_Dictionary.Get(key); }
  const TValue& Get(const TKey& key) const { return m_Dictionary.Get(key); }
  void Set(const TKey& key, TValue value) { m_Dictionary.Set(key, std::move(value)); }
  void Add(const TKey& key, TValue value) { m_Dictionary.Add(key, std::move(value)); }
  bool ContainsKey(const TKey& key) const { return m_Dictionary.ContainsKey(key); }
  bool TryGetValue(const TKey& key, TValue& value) const { return m_Dictionary.TryGetValue(key, value); }
  bool Remove(const TKey& key) { return m_Dictionary.Remove(key); }
  void Clear() { m_Dictionary.Clear(); }
  std::size_t Count() const { return m_Dictionary.Count(); }
  bool IsReadOnly() const { return false; }
  std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    for (const auto& entry : m_Dictionary) keys.push_back(entry.first);
    return keys;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> values;
    for (const auto& entry : m_Dictionary) values.push_back(entry.second);
    return values;
  }
  const Map& Entries() const { return m_Dictionary; }

  auto begin() { return m_Dictionary.begin(); }
  auto end() { return m_Dictionary.end(); }
  auto begin() const { return m_Dictionary.begin(); }
  auto end() const { return m_Dictionary.end(); }

  // Copies the entries into the two arrays, in iteration order.
  void OnBeforeSerialize() override {
    m_Keys.emplace();
    m_Values.emplace();
    m_Keys->reserve(m_Dictionary.Count());
    m_Values->resize(m_Dictionary.Count());
    std::size_t i = 0;
    for (const auto& [key, value] : m_Dictionary) {
      m_Keys->push_back(key);
      SetValue(*m_Values, i++, value);
    }
  }

  // Rebuilds the entries from the two arrays and drops them. Missing arrays or arrays of
  // different lengths change nothing; a repeated key keeps its last value.
  void OnAfterDeserialize() override {
    if (!m_Keys || !m_Values || m_Keys->size() != m_Values->size()) return;
    m_Dictionary.Clear();
    for (std::size_t i = 0; i < m_Keys->size(); ++i) m_Dictionary.Set((*m_Keys)[i], GetValue(*m_Values, i));
    m_Keys.reset();
    m_Values.reset();
  }

  // The arrays the engine's serializer reads and writes; empty outside the callbacks.
  std::optional<std::vector<TKey>>& SerializedKeys() { return m_Keys; }
  std::optional<std::vector<TValueStorage>>& SerializedValues() { return m_Values; }

 private:
  static void SetValue(std::vector<TValueStorage>& storage, std::size_t i, const TValue& value) {
    if constexpr (STORES_VALUES) {
      storage[i] = value;
    } else {
      TValueStorage wrapped;
      wrapped.data = value;
      storage[i] = std::move(wrapped);
    }
  }
  static TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t i) {
    if constexpr (STORES_VALUES)
      return storage[i];
    else
      return storage[i].data;
  }

  Map m_Dictionary;
  std::optional<std::vector<TKey>> m_Keys;
  std::optional<std::vector<TValueStorage>> m_Values;
};

}  // namespace VarnelCommon::Common::Types

// Save-file shape: {"$type": "VarnelCommon.Common.Types.SerializableDictionary`2[[<key>],
// [<value>]], VarnelCommon", "<key>": <value>, ...}. Read entries are set into the
// dictionary the record already holds (an existing key is overwritten).
template <class TKey, class TValue>
struct engine::json::Codec<VarnelCommon::Common::Types::SerializableDictionary<TKey, TValue>> {
  using Dictionary = VarnelCommon::Common::Types::SerializableDictionary<TKey, TValue>;

  static std::string TypeName() {
    return QualifiedName("VarnelCommon.Common.Types.SerializableDictionary`2[[" + Codec<TKey>::TypeName() +
                             "],[" + Codec<TValue>::TypeName() + "]]",
                         VarnelCommon::SaveSystem::names::SHARED_LIBRARY);
  }
  static Json Write(const Dictionary& dictionary) {
    Json object = Json::object();
    object["$type"] = TypeName();
    // Members are appended with an index of the names so far: the ordered object's own
    // lookup walks every member, which made a large dictionary quadratic to write. Two keys
    // of one name keep the first's place and the last's value, as a lookup would.
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    std::unordered_map<std::string, std::size_t> at;
    at.reserve(dictionary.Count());
    for (const auto& [key, value] : dictionary) {
      std::string name = KeyCodec<TKey>::ToName(key);
      // The format has no way to tell such an entry from the type name.
      if (name == "$type") throw std::invalid_argument("a saved dictionary cannot hold the key \"$type\"");
      auto [found, isNew] = at.try_emplace(name, members.size());
      if (isNew) {
        members.emplace_back(std::move(name), Codec<TValue>::Write(value));
      } else {
        members[found->second].second = Codec<TValue>::Write(value);
      }
    }
    return object;
  }
  // A rejected value is set as its type's default value.
  static void Read(const Json& json, Dictionary& dictionary, Rejections* rejected) {
    if (!json.is_object()) throw ReadError("expected a dictionary object, found " + KindOf(json));
    CheckTypeName(json, TypeName());
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.key() == "$type") continue;
      ReadWithin(it.key(), rejected, [&] {
        TKey key{};
        KeyCodec<TKey>::FromName(it.key(), key);
        TValue value{};
        Codec<TValue>::Read(it.value(), value, rejected);
        dictionary.Set(key, std::move(value));
      });
    }
  }
};
