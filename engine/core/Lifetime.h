// Liveness token for objects that hand out callbacks (components, controllers).
// Events and tweens keep only a weak reference to the token, so a destroyed object
// can never be called back. Depends on nothing.
#pragma once

#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  // Copies get their own token: a copy is a different object with its own life.
  Lifetime(const Lifetime&) : token_(std::make_shared<char>()) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  // Expires when the object is destroyed.
  std::weak_ptr<const void> LifetimeToken() const { return token_; }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace engine
