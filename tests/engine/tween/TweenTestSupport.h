// Small helpers shared by the tween tests: values that tweens write into, and a log of callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace tween_test {

// Getter and setter of a plain variable.
template <class T>
auto Get(const T& v) {
  return [&v] { return v; };
}
template <class T>
auto Set(T& v) {
  return [&v](T x) { v = x; };
}

// Records callback names in firing order.
struct Calls {
  std::vector<std::string> names;
  auto Note(const std::string& name) {
    return [this, name] { names.push_back(name); };
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& s : names) n += s == name ? 1 : 0;
    return n;
  }
};

}  // namespace tween_test
