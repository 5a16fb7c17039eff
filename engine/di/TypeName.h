// Readable C++ names of types (for example "Game::Controller::GameController") and the identity
// the container keys its bindings by. Works on g++ and clang; depends on the standard library only.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine::di {

namespace detail {

// Picks the type out of a __PRETTY_FUNCTION__ text of PrettyOf<T> ("... [with T = X; ...]" on g++,
// "... [T = X]" on clang).
std::string ParseTypeName(std::string_view pretty);

template <class T>
std::string_view PrettyOf() {
  return __PRETTY_FUNCTION__;
}

template <class T>
const std::string& NameOf() {
  static const std::string name = ParseTypeName(PrettyOf<T>());
  return name;
}

// One per type; its address is the type's identity and it knows the type's name.
struct TypeTag {
  const std::string& (*name)();
};

template <class T>
inline constexpr TypeTag typeTag{&NameOf<T>};

template <class T>
const TypeTag* Tag() {
  return &typeTag<std::remove_cv_t<T>>;
}

}  // namespace detail

// Fully qualified name of T as the compiler spells it.
template <class T>
const std::string& TypeName() {
  return detail::NameOf<std::remove_cv_t<T>>();
}

}  // namespace engine::di
