// Identifier that groups tweens for KillById: a string tag, an integer or an object's
// address. Ids of different kinds never match. Converts implicitly from each kind, so
// SetId("sleepTween"), SetId(7) and SetId(this) read naturally. Depends on nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine::tween {

class TweenId {
 public:
  enum class Kind : std::uint8_t { None, Text, Number, Pointer };

  TweenId() = default;
  TweenId(const char* text) : kind_(Kind::Text), text_(text) {}
  TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
  TweenId(int number) : kind_(Kind::Number), number_(number) {}
  TweenId(std::int64_t number) : kind_(Kind::Number), number_(number) {}
  // Any object's address; the object itself is never touched.
  template <class T>
  TweenId(const T* object) : kind_(Kind::Pointer), pointer_(static_cast<const void*>(object)) {}

  bool IsNone() const { return kind_ == Kind::None; }

  friend bool operator==(const TweenId& a, const TweenId& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::None:
        return true;
      case Kind::Text:
        return a.text_ == b.text_;
      case Kind::Number:
        return a.number_ == b.number_;
      case Kind::Pointer:
        return a.pointer_ == b.pointer_;
    }
    return false;
  }

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  std::int64_t number_ = 0;
  const void* pointer_ = nullptr;
};

}  // namespace engine::tween
