// An analytics event's parameters. One map object is handed to every network and kept by their
// buffers, so it travels as a shared pointer and is never copied on the way.
#pragma once

#include <initializer_list>
#include <memory>

#include "integration/services/EventParameters.h"

namespace Integration::Scripts::Analytics {

using Integration::Services::ParameterMap;
using Integration::Services::ParameterValue;

// The parameters as passed to Track: shared between the networks and their buffers; may be null.
using EventParameters = std::shared_ptr<ParameterMap>;

// A new parameter map holding `entries`.
inline EventParameters MakeParameters(std::initializer_list<ParameterMap::Entry> entries = {}) {
  return std::make_shared<ParameterMap>(entries);
}

}  // namespace Integration::Scripts::Analytics
