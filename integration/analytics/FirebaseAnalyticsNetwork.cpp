/*
 * Passes events to the service in converted form, or stores them unconverted while the service is
 * not ready. The service's ready event leads to FlushFirebaseEvents, which sends the stored maps
 * back through Track, where they are converted again.
 */
#include "integration/analytics/FirebaseAnalyticsNetwork.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Log.h"

namespace Integration::Scripts::Analytics {

namespace {

using Integration::Services::AnalyticsParameter;

// Appends `value` as the SDK's typed parameter; kinds the SDK cannot carry are left out.
void AppendConverted(std::vector<AnalyticsParameter>& list, const std::string& name,
                     const ParameterValue& value) {
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // An int32 of 7 goes in as a 64-bit 7, while a bool adds nothing, so the list can be
        // shorter than the map.
        if constexpr (std::is_same_v<V, std::string>)
          list.push_back({name, v});
        else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
          list.push_back({name, static_cast<std::int64_t>(v)});
        else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
          list.push_back({name, static_cast<double>(v)});
        // null and other kinds (bool) are dropped without a message.
      },
      value);
}

}  // namespace

FirebaseAnalyticsNetwork::FirebaseAnalyticsNetwork(EventBuffer& buffer, FirebaseService& service,
                                                   EventFlusher& eventFlusher)
    : buffer_(buffer), service_(service), eventFlusher_(eventFlusher) {}

void FirebaseAnalyticsNetwork::Init() {
  // Subscribing comes first, so the ready event cannot be raised before anyone listens.
  service_.OnInitialize.Add(this, &FirebaseAnalyticsNetwork::FlushFirebaseEvents);
  service_.Init();
}

void FirebaseAnalyticsNetwork::Track(const std::string& eventName, EventParameters parameters) {
  // Catching everything here also keeps one bad event from stopping the replay loop, which would
  // leave the buffer uncleared.
  try {
    std::vector<AnalyticsParameter> list;
    if (parameters) {
      list.reserve(parameters->Size());
      for (const auto& [name, value] : *parameters) AppendConverted(list, name, value);
    }
    // During a replay the flag is already true, so replayed events are not stored again.
    if (service_.IsFirebaseInitialized)
      service_.LogEvent(eventName, list);
    else
      buffer_.Add(eventName, std::move(parameters));
  } catch (...) {
    engine::Log::Error(engine::DescribeException(std::current_exception()));
  }
}

void FirebaseAnalyticsNetwork::FlushFirebaseEvents() {
  if (service_.IsFirebaseInitialized) eventFlusher_.FlushEvents(buffer_, *this);
}

}  // namespace Integration::Scripts::Analytics
