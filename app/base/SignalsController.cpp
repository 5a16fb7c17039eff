/*
 * Delivers game signals to their subscribers. An InvokeSignal overload matches the signal to its
 * event field, writes a trace line, then raises the field through Guarded, which turns exceptions
 * into error log lines. The constant table of names and prefixes serves both the trace and the
 * log, so a new signal needs a row there as well as a field and a place in the overload for its
 * value type.
 */
#include "app/base/SignalsController.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace Game::Controllers {
namespace {

struct SignalInfo {
  SignalType type;
  const char* name;
  const char* errorPrefix;
};

// One row per signal: its name and the prefix of its error line (the first begins with a space).
constexpr SignalInfo kSignals[] = {
    {SignalType::CreationStarted, "CreationStarted", " onStartCreation signal error. Exception: "},
    {SignalType::CreationFinished, "CreationFinished", "onFinishCreation signal error. Exception: "},
    {SignalType::StepFinished, "StepFinished", "onFinishStep signal error. Exception: "},
    {SignalType::StepProgressBarUpdate, "StepProgressBarUpdate",
     "onStepProgressUpdate signal error. Exception: "},
    {SignalType::CharacterComing, "CharacterComing", "onCharacterComing signal error. Exception: "},
    {SignalType::CharacterLeaved, "CharacterLeaved", "onCharacterLeaved signal error. Exception: "},
    {SignalType::StepSwitchFinished, "StepSwitchFinished", "onStepSwitchFinished signal error. Exception: "},
    {SignalType::TradeFinished, "TradeFinished", "onTradeFinished signal error. Exception: "},
    {SignalType::SwitchHudState, "SwitchHudState", "onNeedToChangeHudState signal error. Exception: "},
    {SignalType::LevelDataLoaded, "LevelDataLoaded", "onLevelDataLoaded signal error. Exception: "},
};

// Throws where SignalName returns "Unknown": the overloads below pass only types they have
// matched, so a miss here means a row was left out of the table.
const SignalInfo& Info(SignalType type) {
  for (const SignalInfo& info : kSignals)
    if (info.type == type) return info;
  throw std::logic_error("unknown signal");
}

template <class Value>
void TraceSignal(SignalType type, const Value* value) {
  // Leaves before any JSON is built, so signals cost little while no trace is open.
  if (!engine::Trace::IsOpen()) return;
  nlohmann::ordered_json fields;
  fields["name"] = Info(type).name;
  // A signal without a value gets no "value" field at all, rather than a null one.
  if (value != nullptr) fields["value"] = *value;
  engine::Trace::Write("signal", fields);
}

// Invokes one field inside the guard; an empty field fails like a missing delegate would.
template <class... Args>
void Guarded(SignalType type, engine::Event<Args...>& field, Args... args) {
  try {
    // Thrown inside the try, so a missing subscriber is logged by the same path as a failing
    // handler.
    if (field.IsEmpty()) throw std::runtime_error("no handler is subscribed to this signal");
    field.Invoke(args...);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(Info(type).errorPrefix) + e.what());
  } catch (...) {
    engine::Log::Error(std::string(Info(type).errorPrefix) + "unknown failure");
  }
}

}  // namespace

const char* SignalName(SignalType type) {
  for (const SignalInfo& info : kSignals)
    if (info.type == type) return info.name;
  return "Unknown";
}

void SignalsController::InvokeSignal(SignalType type) {
  // The signals without a value and their fields; the others need their own overload.
  using Field = engine::Event<> SignalsController::*;
  // Holds pointers to members, not to fields of one object, so a single static table serves every
  // instance.
  static const std::pair<SignalType, Field> kFields[] = {
      {SignalType::CreationStarted, &SignalsController::onStartCreation},
      {SignalType::CreationFinished, &SignalsController::onFinishCreation},
      {SignalType::StepFinished, &SignalsController::onFinishStep},
      {SignalType::CharacterComing, &SignalsController::onCharacterComing},
      {SignalType::CharacterLeaved, &SignalsController::onCharacterLeaved},
      {SignalType::StepSwitchFinished, &SignalsController::onStepSwitchFinished},
      {SignalType::TradeFinished, &SignalsController::onTradeFinished},
  };
  for (const auto& [signal, field] : kFields) {
    if (signal != type) continue;
    // The type is spelled out because a null pointer gives the template nothing to deduce from.
    // Tracing comes before the guarded call, so the signal is recorded even if a handler fails.
    TraceSignal<int>(type, nullptr);
    Guarded(type, this->*field);
    return;
  }
}

void SignalsController::InvokeSignal(SignalType type, bool state) {
  if (type != SignalType::SwitchHudState) return;
  TraceSignal(type, &state);
  Guarded(type, onNeedToChangeHudState, state);
}

// The argument's type alone picks the overload: LevelDataLoaded with 3.0f lands here and returns
// untraced, while with 3 it reaches the int overload.
void SignalsController::InvokeSignal(SignalType type, float value) {
  if (type != SignalType::StepProgressBarUpdate) return;
  TraceSignal(type, &value);
  Guarded(type, onStepProgressUpdate, value);
}

void SignalsController::InvokeSignal(SignalType type, int value) {
  if (type != SignalType::LevelDataLoaded) return;
  TraceSignal(type, &value);
  Guarded(type, onLevelDataLoaded, value);
}

}  // namespace Game::Controllers
