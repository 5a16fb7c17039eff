// Markers a class uses to tell the container what it needs and what it is reachable under.
// Pure declarations; depends on nothing.
#pragma once

namespace engine::di {

// Constructor dependencies, declared once per class: `using Deps = di::Deps<A, B*, std::vector<C*>,
// di::Context>;` means the constructor T(A&, B*, std::vector<C*>, Context&). A plain type is
// required, a pointer is optional (null when unbound), a vector of pointers is every binding of
// the type, and Context is the context that builds the object.
template <class... Ts>
struct Deps {};

// The other interfaces a class is reachable under when bound with BindInterfacesTo or
// BindInterfacesAndSelfTo: `using Interfaces = di::Interfaces<IStepController>;`. The lifecycle
// interfaces (Lifecycle.h) are found without being listed.
template <class... Ts>
struct Interfaces {};

}  // namespace engine::di
