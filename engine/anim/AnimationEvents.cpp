/*
 * Finds a method by scanning the entries in order, so the first of any duplicates wins, and calls
 * it on the receiver.
 */
#include "engine/anim/AnimationEvents.h"

namespace engine::anim {

const MethodTable::Entry* MethodTable::Find(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.first == name) return &e;
  return nullptr;
}

bool MethodTable::Invoke(const std::string& name, Component& receiver) const {
  const Entry* entry = Find(name);
  if (entry == nullptr) return false;
  entry->second(receiver);
  return true;
}

}  // namespace engine::anim
