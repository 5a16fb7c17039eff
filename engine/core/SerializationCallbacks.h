// Hooks for objects read from or written to authored data (scenes, templates, settings
// objects): types that keep their state in a form the authored-data format cannot hold
// (a hash map) copy it into flat members before writing and back after reading.
#pragma once

namespace engine {

class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  // Called before the object's authored fields are written.
  virtual void OnBeforeSerialize() = 0;
  // Called after all of the object's authored fields have been read.
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace engine
