// The rate prompt's example scene (`milliner --example rate`): the player's level (UserData.Level)
// is the progress value, one button raises it, one asks for a rating, and one switches between
// the Android and iOS flavours (remembered in the preferences, the scene then opens again with
// the other flavour). The module itself knows none of this.
#pragma once

#include <cstdint>
#include <string>

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Deps.h"
#include "engine/di/Lifecycle.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modules/rate/IRateConditionalProvider.h"
#include "modules/rate/RateUsConfig.h"
#include "modules/rate/RateUsInstaller.h"
#include "modules/rate/RateUsService.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::RateUs::Example {

// The progress value of the example: the player's level.
class ExampleRateConditionProvider : public IRateConditionalProvider {
 public:
  using Deps = engine::di::Deps<SaveSystem::DataContainer>;
  explicit ExampleRateConditionProvider(SaveSystem::DataContainer& dataContainer)
      : dataContainer_(dataContainer) {}
  std::int32_t GetConditionalValue() override;

 private:
  SaveSystem::DataContainer& dataContainer_;
};

// What the example shows and changes: the level, whether the game was rated, the flavour.
class ExampleRateUsModel {
 public:
  static constexpr const char* FLAVOUR_KEY = "rate_example_flavour";  // preference: "Android" or "iOS"

  using Deps = engine::di::Deps<SaveSystem::DataContainer, engine::PreferencesStore, RateUsConfig>;
  ExampleRateUsModel(SaveSystem::DataContainer& dataContainer, engine::PreferencesStore& preferences,
                     RateUsConfig& config)
      : dataContainer_(dataContainer), preferences_(preferences), config_(config) {}

  std::int32_t Level() const;
  // One level up (saved with the profile at the next save).
  void AddLevel();
  std::int32_t Threshold() const { return config_.Value; }
  bool WasRated() const;
  // The flavour the next install of the scene uses: the preference, else "Android".
  static std::string Flavour(const engine::PreferencesStore& preferences);
  std::string Flavour() const { return Flavour(preferences_); }
  // Remembers the other flavour.
  void SwitchFlavour();

 private:
  SaveSystem::DataContainer& dataContainer_;
  engine::PreferencesStore& preferences_;
  RateUsConfig& config_;
};

class ExampleRateUsView : public engine::Component {
 public:
  ExampleRateUsView() {
    OnShowRateClick.Add([] {});
    OnAddLevelClick.Add([] {});
    OnSwitchFlavourClick.Add([] {});
  }

  engine::ui::Button* showRateButton = nullptr;
  engine::ui::Button* addLevelButton = nullptr;
  engine::ui::Button* flavourButton = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* statusText = nullptr;
  engine::ui::Text* flavourText = nullptr;

  engine::Event<> OnShowRateClick;
  engine::Event<> OnAddLevelClick;
  engine::Event<> OnSwitchFlavourClick;

  static void Describe(engine::FieldList<ExampleRateUsView>& f) {
    f.Add("showRateButton", &ExampleRateUsView::showRateButton)
        .Add("addLevelButton", &ExampleRateUsView::addLevelButton)
        .Add("flavourButton", &ExampleRateUsView::flavourButton)
        .Add("levelText", &ExampleRateUsView::levelText)
        .Add("statusText", &ExampleRateUsView::statusText)
        .Add("flavourText", &ExampleRateUsView::flavourText);
  }

  void Awake() override;
  void Show(std::int32_t level, std::int32_t threshold, bool wasRated, const std::string& flavour);

 private:
  void RaiseShowRate() { OnShowRateClick.Invoke(); }
  void RaiseAddLevel() { OnAddLevelClick.Invoke(); }
  void RaiseSwitchFlavour() { OnSwitchFlavourClick.Invoke(); }
};

// Connects the example's buttons to the model and the rate service, and keeps the view current.
class ExampleRateUsController : public engine::di::IInitializable,
                                public engine::di::IDisposable,
                                public engine::di::ITickable {
 public:
  using Deps = engine::di::Deps<ExampleRateUsView, ExampleRateUsModel, RateUsService, engine::SceneManager>;
  ExampleRateUsController(ExampleRateUsView& view, ExampleRateUsModel& model, RateUsService& rateUsService,
                          engine::SceneManager& scenes)
      : view_(view), model_(model), rateUsService_(rateUsService), scenes_(scenes) {}

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  void OnShowRate() { rateUsService_.ShowRateWindow(); }
  void OnAddLevel();
  // Remembers the other flavour and opens the scene again, which installs it.
  void OnSwitchFlavour();

 private:
  ExampleRateUsView& view_;
  ExampleRateUsModel& model_;
  RateUsService& rateUsService_;
  engine::SceneManager& scenes_;
  // What the view shows, so it is told only of changes.
  struct Shown {
    std::int32_t level = 0;
    std::int32_t threshold = 0;
    bool wasRated = false;
    std::string flavour;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  bool hasShown_ = false;
};

// Binds the example's provider, model, view and controller, and gives the module's installer
// (`rateUsInstaller`, listed after this one) the remembered flavour.
class ExampleRateUsInstaller : public engine::contexts::MonoInstaller {
 public:
  Installers::RateUsInstaller* rateUsInstaller = nullptr;  // optional

  static void Describe(engine::FieldList<ExampleRateUsInstaller>& f) {
    f.Add("rateUsInstaller", &ExampleRateUsInstaller::rateUsInstaller);
  }

  void InstallBindings(engine::di::Context& context) override;
};

void RegisterRateExampleTypes(engine::TypeRegistry& types);

}  // namespace VarnelCommon::RateUs::Example
