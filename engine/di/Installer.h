// Installers declare a context's bindings; a context runs them through Context::Install.
// Depends on nothing.
#pragma once

namespace engine::di {

class Context;

class Installer {
 public:
  virtual ~Installer() = default;
  // Declares bindings on `context`; may already resolve what is bound in it or its parents.
  virtual void InstallBindings(Context& context) = 0;
};

}  // namespace engine::di
