/*
 * Turns declared bindings into live objects and later tears them down, over a tree of contexts.
 * While installing, a binding is stored once and indexed under its contracts. A request walks from
 * the asking context towards the root, and the context that holds the binding builds the object,
 * caches it when single and keeps its owner handle, if any. Start closes the list of bindings and
 * creates the objects that the ticks and Dispose later reach through the same index. The state
 * decides which calls are accepted, and children must be disposed before their parent.
 */
#include "engine/di/Context.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine::di {

namespace {

std::string Quoted(const detail::TypeTag* type) {
  return "'" + type->name() + "'";
}

// Start sets lifecycleInstance only on bindings that pass this test, and the ticks skip a binding
// without one, so every interface the context drives has to be listed here.
bool IsLifecycle(const detail::Binding& binding) {
  return binding.HasContract(detail::Tag<IInitializable>()) ||
         binding.HasContract(detail::Tag<ITickable>()) || binding.HasContract(detail::Tag<ILateTickable>()) ||
         binding.HasContract(detail::Tag<IFixedTickable>()) ||
         binding.HasContract(detail::Tag<IDisposable>());
}

}  // namespace

Context::Context(std::string name)
    : name_(std::move(name)), stack_(std::make_shared<detail::ResolutionStack>()) {}

// Shares the parent's resolution stack, so a dependency cycle that crosses contexts shows up as
// one chain. The parent holds a bare pointer to this child until Dispose removes it.
Context::Context(std::string name, Context& parent)
    : name_(std::move(name)), parent_(&parent), stack_(parent.stack_) {
  if (parent.state_ == State::Disposing || parent.state_ == State::Disposed) {
    throw ContextStateError("Cannot create context '" + name_ + "' under context '" + parent.name_ +
                            "': it is disposed");
  }
  parent.children_.push_back(this);
}

Context::~Context() {
  if (state_ == State::Disposed) ReleaseOwned();  // what a Release::WithContext kept
  if (state_ == State::Disposed || state_ == State::Disposing) return;
  // A destructor cannot refuse by throwing as Dispose does, so remaining children are logged here
  // and disposed by DisposeTree.
  if (!children_.empty()) {
    Log::Error("Context '" + name_ + "' destroyed before its child context '" + children_.back()->name_ +
               "'; disposing the children first");
  }
  DisposeTree();
}

detail::Binding& Context::AddBinding(const detail::TypeTag* concrete) {
  if (state_ != State::Installing) {
    throw ContextStateError("Cannot bind " + Quoted(concrete) + " in context '" + name_ + "': it has " +
                            (IsDisposed() ? "been disposed" : "already started"));
  }
  // Each binding gets its own allocation because entries and stack frames keep its address, which
  // must survive growth of the vector.
  bindings_.push_back(std::make_unique<detail::Binding>());
  detail::Binding& binding = *bindings_.back();
  binding.concrete = concrete;
  return binding;
}

void Context::AddContract(detail::Binding& binding, detail::Contract contract) {
  // A second entry for the same binding would make ResolveRaw count the type twice and report it
  // as ambiguous.
  if (binding.HasContract(contract.type)) return;
  binding.contracts.push_back(contract);
  byContract_[contract.type].push_back(Entry{&binding, binding.contracts.size() - 1});
}

void Context::Adopt(detail::OwnedPtr owned) {
  owned_.push_back(std::move(owned));
}

void Context::CheckNotDisposed(const detail::TypeTag* type) const {
  // Disposing passes this check, so an object may still resolve while its Dispose runs.
  if (state_ == State::Disposed) {
    throw ContextStateError("Cannot resolve " + Quoted(type) + ": context '" + name_ + "' is disposed");
  }
}

const detail::TypeTag* Context::Requester() const {
  return stack_->empty() ? nullptr : stack_->back().type;
}

// The nearest context with a binding decides. Two bindings there throw even for an optional
// request, and its ancestors are not consulted.
void* Context::ResolveRaw(const detail::TypeTag* type, bool isRequired) {
  CheckNotDisposed(type);
  for (Context* context = this; context != nullptr; context = context->parent_) {
    auto found = context->byContract_.find(type);
    if (found == context->byContract_.end() || found->second.empty()) continue;
    if (found->second.size() > 1) {
      const detail::TypeTag* requester = Requester();
      throw AmbiguousBindingError(Quoted(type) + " is bound " + std::to_string(found->second.size()) +
                                  " times in context '" + context->name_ +
                                  "' but one instance was requested" +
                                  (requester ? " by " + Quoted(requester) : std::string()));
    }
    const Entry entry = found->second.front();  // a copy: making the object may bind more while installing
    // The object is built by the context that holds the binding, not by the one that asked. The
    // cast is needed because an interface's address may differ from the concrete object's.
    return entry.Cast(context->Obtain(*entry.binding));
  }
  if (!isRequired) return nullptr;
  // For context 'scene' under root 'project' this gives 'scene' -> 'project'.
  std::string searched;
  for (const Context* context = this; context != nullptr; context = context->parent_) {
    searched += (searched.empty() ? "'" : " -> '") + context->name_ + "'";
  }
  const detail::TypeTag* requester = Requester();
  throw MissingBindingError("Missing binding for " + Quoted(type) +
                            (requester ? " requested by " + Quoted(requester) : std::string()) +
                            " in context '" + name_ + "' (searched " + searched + ")");
}

std::vector<void*> Context::ResolveAllRaw(const detail::TypeTag* type) {
  CheckNotDisposed(type);
  std::vector<void*> all;
  for (Context* context = this; context != nullptr; context = context->parent_) {
    auto found = context->byContract_.find(type);
    if (found == context->byContract_.end()) continue;
    // A copy: making the objects may bind more while installing.
    const std::vector<Entry> entries = found->second;
    for (const Entry& entry : entries) all.push_back(entry.Cast(context->Obtain(*entry.binding)));
  }
  return all;
}

void* Context::Obtain(detail::Binding& binding) {
  // During its construction a single still has a null instance, so a nested request for it goes on
  // to Produce and meets the cycle check.
  if (binding.scope == detail::Scope::Single && binding.instance != nullptr) return binding.instance;
  return Produce(binding);
}

void* Context::Produce(detail::Binding& binding) {
  // With X, A and B on the stack and A requested again, the match is at i = 1 and the chain reads
  // 'A' -> 'B' -> 'A'; X only led to the cycle and is left out.
  for (std::size_t i = 0; i < stack_->size(); ++i) {
    if ((*stack_)[i].binding != &binding) continue;
    std::string chain;
    for (std::size_t j = i; j < stack_->size(); ++j) chain += Quoted((*stack_)[j].type) + " -> ";
    throw CycleError("Dependency cycle in context '" + name_ + "': " + chain + Quoted(binding.concrete));
  }
  if (!binding.make) ThrowCannotMake(binding.concrete);
  // The frame is popped on exceptions too, which keeps the shared stack balanced. It stays through
  // injection and onInstantiated, so requests made there name this type as the requester.
  detail::FrameGuard frame(*stack_, detail::Frame{binding.concrete, &binding});
  detail::ArgumentPool arguments(binding.arguments);
  detail::Made made = binding.make(*this, arguments);
  CheckMade(made.object, binding.concrete);
  // Dependencies first created inside make were adopted during that call, so they sit earlier in
  // owned_ and are destroyed after this object.
  if (made.owner) Adopt(std::move(made.owner));
  CheckArgumentsUsed(arguments, binding.concrete);
  // Cached before injection so that an injected method may reach the object it is called on.
  if (binding.scope == detail::Scope::Single) binding.instance = made.object;
  if (binding.inject) binding.inject(made.object, *this);
  if (binding.onInstantiated) binding.onInstantiated(*this, made.object);
  return made.object;
}

void Context::CheckMade(const void* object, const detail::TypeTag* type) const {
  if (object == nullptr) {
    throw Error("The creation method of " + Quoted(type) + " returned null in context '" + name_ + "'");
  }
}

void Context::CheckArgumentsUsed(const detail::ArgumentPool& arguments, const detail::TypeTag* type) const {
  if (const detail::Argument* unused = arguments.FirstUnused()) {
    throw Error("Argument of type " + Quoted(unused->type) + " given for " + Quoted(type) + " in context '" +
                name_ + "' is not taken by its constructor");
  }
}

void Context::ThrowCannotMake(const detail::TypeTag* type) const {
  throw Error("No way to make " + Quoted(type) + " in context '" + name_ +
              "': bind it To<...>(), FromInstance or FromMethod");
}

void Context::RequireStarted(const char* action) const {
  if (state_ == State::Installing) {
    throw ContextStateError(std::string("Cannot ") + action + " context '" + name_ + "' before Start");
  }
  if (state_ != State::Started) {
    throw ContextStateError(std::string("Cannot ") + action + " context '" + name_ + "': it is disposed");
  }
}

void Context::Start() {
  if (state_ != State::Installing) {
    throw ContextStateError("Cannot start context '" + name_ + "': it has " +
                            (IsDisposed() ? "been disposed" : "already started"));
  }
  state_ = State::Started;  // no binding can be added from here on, so the list below is final
  for (const std::unique_ptr<detail::Binding>& binding : bindings_) {
    const bool isLifecycle = IsLifecycle(*binding);
    if (!isLifecycle && !binding->isNonLazy) continue;
    void* object = Obtain(*binding);
    // A transient binding yields a new object per request; remembering this one fixes which object
    // receives the lifecycle calls.
    if (isLifecycle) binding->lifecycleInstance = object;
  }
  // A separate pass, so that Initialize can rely on the other lifecycle objects existing. The
  // pointers are non-null because the loop above set them for every entry here.
  auto found = byContract_.find(detail::Tag<IInitializable>());
  if (found == byContract_.end()) return;
  for (const Entry& entry : found->second) {
    static_cast<IInitializable*>(entry.Cast(entry.binding->lifecycleInstance))->Initialize();
  }
}

namespace {

// Calls `call` on the lifecycle object of every entry, in binding order.
template <class I, class Entries, class Call>
void ForEachLifecycle(const Entries& byContract, Call call) {
  auto found = byContract.find(detail::Tag<I>());
  if (found == byContract.end()) return;
  for (const auto& entry : found->second) {
    // Null when a tick arrives while Start is still creating objects, as the state is already
    // Started by then.
    void* object = entry.binding->lifecycleInstance;
    if (object != nullptr) call(*static_cast<I*>(entry.Cast(object)));
  }
}

}  // namespace

void Context::Tick() {
  RequireStarted("tick");
  ForEachLifecycle<ITickable>(byContract_, [](ITickable& tickable) { tickable.Tick(); });
}

void Context::LateTick() {
  RequireStarted("late-tick");
  ForEachLifecycle<ILateTickable>(byContract_, [](ILateTickable& tickable) { tickable.LateTick(); });
}

void Context::FixedTick() {
  RequireStarted("fixed-tick");
  ForEachLifecycle<IFixedTickable>(byContract_, [](IFixedTickable& tickable) { tickable.FixedTick(); });
}

void Context::Dispose(Release release) {
  // Also covers a disposable that calls Dispose on its own context.
  if (state_ == State::Disposed || state_ == State::Disposing) return;
  if (!children_.empty()) {
    throw ContextStateError("Cannot dispose context '" + name_ + "' before its child context '" +
                            children_.back()->name_ + "'");
  }
  state_ = State::Disposing;
  auto found = byContract_.find(detail::Tag<IDisposable>());
  if (found != byContract_.end()) {
    for (const Entry& entry : found->second) {
      detail::Binding& binding = *entry.binding;
      // Without a Start there is no lifecycle object, but a single made while installing still
      // gets its Dispose.
      void* object = binding.lifecycleInstance != nullptr ? binding.lifecycleInstance : binding.instance;
      if (object == nullptr) continue;
      try {
        static_cast<IDisposable*>(entry.Cast(object))->Dispose();
      } catch (const std::exception& e) {
        Log::Error("Dispose of " + Quoted(binding.concrete) + " in context '" + name_ +
                   "' failed: " + e.what());
      } catch (...) {
        Log::Error("Dispose of " + Quoted(binding.concrete) + " in context '" + name_ + "' failed");
      }
    }
  }
  // Set before the release, so a destructor that tries to resolve from this context gets an error
  // instead of an object being destroyed.
  state_ = State::Disposed;
  if (release == Release::Now) ReleaseOwned();
  // The entries point into bindings_, so the index goes first.
  byContract_.clear();
  bindings_.clear();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
}

// Takes handles from the back one by one, since clearing the vector would not promise reverse
// order. Each is removed before its object dies, so a destructor never runs with its own handle
// still in the list.
void Context::ReleaseOwned() {
  while (!owned_.empty()) {
    detail::OwnedPtr last = std::move(owned_.back());
    owned_.pop_back();
  }
}

// Works depth first, newest child first; the loop ends because a child's Dispose erases it from
// children_.
void Context::DisposeTree() noexcept {
  while (!children_.empty()) children_.back()->DisposeTree();
  try {
    Dispose();
  } catch (...) {
    // Dispose only throws for children, and there are none left.
  }
}

}  // namespace engine::di
