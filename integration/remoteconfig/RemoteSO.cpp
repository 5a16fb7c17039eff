#include "integration/remoteconfig/RemoteSO.h"

#include "engine/core/Log.h"

namespace Integration::Scripts::RemoteConfig {

RemoteSO::RemoteSO(const RemoteSO& other) : engine::SettingsObject(other), engine::Lifetime(other) {}

void RemoteSO::Init(Integration::Services::IRemoteSettingsStore& store) {
  if (!propertyMetas_) {
    RemoteFieldList fields;
    MarkRemoteFields(fields);
    propertyMetas_ = fields.Take();
    store_ = &store;
    // Skipped once this object is gone, so a store that outlives it never calls into it.
    store.Updated.Add(LifetimeToken(), [this] { UpdateFields(); });
  }
  UpdateFields();
}

void RemoteSO::UpdateFields() {
  if (!propertyMetas_ || store_ == nullptr) return;
  for (const RemotePropertyMeta& meta : *propertyMetas_)
    if (store_->HasKey(meta.name)) Write(meta);
  OnUpdatedCalled();
  OnUpdated.Invoke();
}

void RemoteSO::Write(const RemotePropertyMeta& meta) {
  const Integration::Services::IRemoteSettingsStore& store = *store_;
  bool isWritten = std::visit(
      [&](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        std::optional<T> value;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          value = store.GetInt(meta.name);
        } else if constexpr (std::is_same_v<T, float>) {
          value = store.GetFloat(meta.name);
        } else if constexpr (std::is_same_v<T, bool>) {
          value = store.GetBool(meta.name);
        } else {
          value = store.GetString(meta.name);
        }
        if (value) *field = *value;
        return value.has_value();
      },
      meta.info);
  // A value of the wrong type would otherwise turn into a zero, false or empty setting.
  if (!isWritten)
    engine::Log::Error("Remote setting '" + meta.name + "' has the wrong type; the value is kept");
}

}  // namespace Integration::Scripts::RemoteConfig
