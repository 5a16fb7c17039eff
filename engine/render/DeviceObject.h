// What a render device keeps for one CPU-side object (a GL texture, buffer or program).
// The CPU object owns it, so the GPU storage goes when the object goes. The null device
// keeps nothing.
#pragma once

#include <memory>

namespace engine {

class DeviceObject {
 public:
  virtual ~DeviceObject() = default;
};

// A slot for the device's object; moves with its owner, never copies.
class DeviceSlot {
 public:
  DeviceSlot() = default;
  DeviceSlot(const DeviceSlot&) {}
  DeviceSlot& operator=(const DeviceSlot&) { return *this; }
  DeviceObject* get() const { return object_.get(); }
  void reset(std::unique_ptr<DeviceObject> object = nullptr) { object_ = std::move(object); }

 private:
  std::unique_ptr<DeviceObject> object_;
};

}  // namespace engine
