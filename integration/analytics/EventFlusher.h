// Replays a network's held-back events through the network and empties the buffer. Stateless.
#pragma once

#include <vector>

#include "integration/analytics/EventBuffer.h"
#include "integration/analytics/IAnalytics.h"

namespace Integration::Scripts::Analytics {

class EventFlusher {
 public:
  // Tracks every held item on `network`, in order, then clears `buffer`. The walk goes over a
  // copy of the list, so a Track that touches the buffer cannot invalidate it.
  void FlushEvents(EventBuffer& buffer, IAnalytics& network) {
    const std::vector<HolderItem> items = buffer.Buffer();
    for (const HolderItem& item : items) network.Track(item.EventName, item.Parameters);
    buffer.ClearBuffer();
  }
};

}  // namespace Integration::Scripts::Analytics
