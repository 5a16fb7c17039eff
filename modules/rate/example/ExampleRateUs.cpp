/*
 * Runs the rate prompt against the level in the user's profile. Clicks go from the view's events
 * through the controller to the model or the rate service, and none of those handlers redraws
 * anything: Tick compares the current values with the last ones shown and updates the view on a
 * difference. The flavour takes a longer way round, from the model into the preferences and, after
 * the scene is loaded again, from there into the rate installer.
 */
#include "modules/rate/example/ExampleRateUs.h"

#include "engine/contexts/ContextTypes.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "modules/rate/RateTypes.h"
#include "modules/rate/RateUsData.h"
#include "persistence/UserData.h"

namespace VarnelCommon::RateUs::Example {

std::int32_t ExampleRateConditionProvider::GetConditionalValue() {
  return dataContainer_.GetData<UserProfile::UserData>().Level;
}

std::int32_t ExampleRateUsModel::Level() const {
  return dataContainer_.GetData<UserProfile::UserData>().Level;
}

void ExampleRateUsModel::AddLevel() {
  // Taken by reference so that the increment lands in the stored record.
  std::int32_t& level = dataContainer_.GetData<UserProfile::UserData>().Level;
  // At INT32_MAX the level stays where it is, because incrementing a signed integer past its
  // maximum is undefined.
  if (level < INT32_MAX) ++level;
}

bool ExampleRateUsModel::WasRated() const {
  return dataContainer_.GetData<RateUsData>().WasRated();
}

std::string ExampleRateUsModel::Flavour(const engine::PreferencesStore& preferences) {
  // A missing key or any value other than "iOS" reads as "Android", so the result is one of the
  // two strings RateUsInstaller accepts.
  return preferences.GetString(FLAVOUR_KEY, "Android") == "iOS" ? "iOS" : "Android";
}

void ExampleRateUsModel::SwitchFlavour() {
  // An unrecognised stored value counts as Android, so the first switch away from it stores "iOS".
  preferences_.SetString(FLAVOUR_KEY, Flavour() == "iOS" ? "Android" : "iOS");
}

void ExampleRateUsView::Awake() {
  if (showRateButton != nullptr) showRateButton->onClick.Add(this, &ExampleRateUsView::RaiseShowRate);
  if (addLevelButton != nullptr) addLevelButton->onClick.Add(this, &ExampleRateUsView::RaiseAddLevel);
  if (flavourButton != nullptr) flavourButton->onClick.Add(this, &ExampleRateUsView::RaiseSwitchFlavour);
}

void ExampleRateUsView::Show(std::int32_t level, std::int32_t threshold, bool wasRated,
                             const std::string& flavour) {
  if (levelText != nullptr) levelText->SetText("Level " + std::to_string(level));
  // Being rated outranks the level, in the same order as RateUsModel's check. With threshold 3 and
  // no rating, level 2 shows "The prompt opens at level 3" and level 3 shows "Level 3 reached:
  // press Rate us".
  if (statusText != nullptr)
    statusText->SetText(wasRated ? "Rated: the prompt will not ask again"
                        : level >= threshold
                            ? "Level " + std::to_string(threshold) + " reached: press Rate us"
                            : "The prompt opens at level " + std::to_string(threshold));
  if (flavourText != nullptr) flavourText->SetText(flavour);
}

void ExampleRateUsController::Initialize() {
  view_.OnShowRateClick.Add(this, &ExampleRateUsController::OnShowRate);
  view_.OnAddLevelClick.Add(this, &ExampleRateUsController::OnAddLevel);
  view_.OnSwitchFlavourClick.Add(this, &ExampleRateUsController::OnSwitchFlavour);
  // Fills the texts at once instead of leaving the authored ones until the first regular tick.
  Tick();
}

void ExampleRateUsController::Dispose() {
  view_.OnShowRateClick.Remove(this, &ExampleRateUsController::OnShowRate);
  view_.OnAddLevelClick.Remove(this, &ExampleRateUsController::OnAddLevel);
  view_.OnSwitchFlavourClick.Remove(this, &ExampleRateUsController::OnSwitchFlavour);
}

void ExampleRateUsController::Tick() {
  // Read afresh on each tick, so a rating given in the popup shows up here without the controller
  // listening for it.
  const Shown now{model_.Level(), model_.Threshold(), model_.WasRated(), model_.Flavour()};
  if (hasShown_ && now == shown_) return;
  view_.Show(now.level, now.threshold, now.wasRated, now.flavour);
  shown_ = now;
  hasShown_ = true;
}

void ExampleRateUsController::OnAddLevel() {
  model_.AddLevel();
  engine::Trace::Write("rate_example", {{"event", "level"}, {"level", model_.Level()}});
}

void ExampleRateUsController::OnSwitchFlavour() {
  model_.SwitchFlavour();
  engine::Trace::Write("rate_example", {{"event", "flavour"}, {"flavour", model_.Flavour()}});
  // The flavour is bound during install, so a switch takes effect only when the scene is installed
  // again. The preference has to be written before this, since the new install reads it.
  scenes_.LoadScene(view_.gameObject().scene()->name(), engine::LoadSceneMode::Single);
}

void ExampleRateUsInstaller::InstallBindings(engine::di::Context& context) {
  // Must run before the rate installer's own InstallBindings, which reads this field to choose its
  // IRateUs; set later, it would have no effect on that install.
  if (rateUsInstaller != nullptr)
    rateUsInstaller->flavour = ExampleRateUsModel::Flavour(context.Resolve<engine::PreferencesStore>());
  // Supplies the progress value that RateUsModel takes in its constructor.
  context.Bind<IRateConditionalProvider>().To<ExampleRateConditionProvider>().AsSingle();
  context.Bind<ExampleRateUsModel>().AsSingle();
  context.Bind<ExampleRateUsView>()
      .FromMethod(engine::contexts::FromHierarchy<ExampleRateUsView>(), engine::di::Injection::Skip)
      .AsSingle();
  // Binding the interfaces exposes Tick as well as Initialize and Dispose; without ticks the view
  // would stop following the model.
  context.BindInterfacesAndSelfTo<ExampleRateUsController>().AsSingle();
}

void RegisterRateExampleTypes(engine::TypeRegistry& types) {
  // The example scene also uses the module's installers, popup view and config, so their types are
  // registered along with its own.
  RegisterRateTypes(types);
  engine::contexts::RegisterComponent<ExampleRateUsInstaller>(types, "ExampleRateUsInstaller");
  engine::contexts::RegisterComponent<ExampleRateUsView>(types, "ExampleRateUsView");
}

}  // namespace VarnelCommon::RateUs::Example
