// Base of settings assets whose marked fields are overwritten from the remote-settings store:
// once when a working copy is initialised and again on every update notification of the
// store. A concrete class marks its fields by listing them with their remote keys in
// MarkRemoteFields, in declaration order; OnUpdatedCalled derives values after each overwrite.
// The authored asset itself is never written. Depends on engine/core and the store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "integration/services/IRemoteSettingsStore.h"

namespace Integration::Scripts::RemoteConfig {

// The field a remote key writes: one of the four types the store can read.
using RemoteField = std::variant<std::int32_t*, float*, bool*, std::string*>;

// A remote key and the field it writes.
struct RemotePropertyMeta {
  std::string name;
  RemoteField info;
};

// Collects the marked fields of one object; a field carries at most one key.
class RemoteFieldList {
 public:
  template <class T>
  RemoteFieldList& Add(const char* remoteKey, T& field) {
    metas_.push_back(RemotePropertyMeta{remoteKey, RemoteField(&field)});
    return *this;
  }
  std::vector<RemotePropertyMeta> Take() { return std::move(metas_); }

 private:
  std::vector<RemotePropertyMeta> metas_;
};

class RemoteSO : public engine::SettingsObject, public engine::Lifetime {
 public:
  RemoteSO() = default;
  // A copy carries the authored values only: no field list, no subscription, no subscribers.
  RemoteSO(const RemoteSO& other);
  RemoteSO& operator=(const RemoteSO&) = delete;

  // Raised after every overwrite.
  engine::Event<> OnUpdated;

  // A copy of this asset, initialised from `store`; this asset is left as it is.
  template <class T>
  std::unique_ptr<T> InitAndClone(Integration::Services::IRemoteSettingsStore& store) const {
    auto copy = std::make_unique<T>(static_cast<const T&>(*this));
    copy->Init(store);
    return copy;
  }

  // On the first call builds the field list and subscribes to the store's updates (once per
  // object); every call then overwrites the fields from the store.
  void Init(Integration::Services::IRemoteSettingsStore& store);
  // Writes every marked field whose key the store holds, runs OnUpdatedCalled, raises OnUpdated.
  void UpdateFields();
  bool isInitialised() const { return propertyMetas_.has_value(); }
  std::size_t remoteFieldCount() const { return propertyMetas_ ? propertyMetas_->size() : 0; }

 protected:
  // Lists the fields that carry a remote key, in declaration order.
  virtual void MarkRemoteFields(RemoteFieldList& fields) = 0;
  // Runs after the fields are written and before OnUpdated is raised.
  virtual void OnUpdatedCalled() {}

 private:
  void Write(const RemotePropertyMeta& meta);

  std::optional<std::vector<RemotePropertyMeta>> propertyMetas_;
  Integration::Services::IRemoteSettingsStore* store_ = nullptr;
};

}  // namespace Integration::Scripts::RemoteConfig
