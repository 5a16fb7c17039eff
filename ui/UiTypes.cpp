/*
 * Enters the UI's component classes and one settings class in the engine's type registry, each
 * under a text name. Window views, HUD and coin parts, placement and colour helpers, the scene
 * controller and the version installer go through RegisterComponent; the settings object takes the
 * registry's own call. The function keeps no state and creates none of these objects.
 */
#include "ui/UiTypes.h"

#include "engine/contexts/ContextTypes.h"
#include "ui/appupdate/AppUpdateWindowView.h"
#include "ui/appupdate/AppVersionComparerInstaller.h"
#include "ui/appupdate/AppVersionComparerSettings.h"
#include "ui/coins/CoinsSpawnerView.h"
#include "ui/coins/UICoinView.h"
#include "ui/common/AnimatedImageColor.h"
#include "ui/common/LandscapePlacement.h"
#include "ui/gamescreen/GameScreenWindowView.h"
#include "ui/hud/HudView.h"
#include "ui/hud/ResourceWidgetView.h"
#include "ui/mainscreen/MainScreenWindowView.h"
#include "ui/noads/NoAdsWindowView.h"
#include "ui/restart/RestartWindowView.h"
#include "ui/victory/VictoryWindowView.h"
#include "ui/windows/UiSceneController.h"

namespace UI {

// Each name is the class name without its namespace, so a class of the same name in another UI
// namespace would ask for the same entry.
void RegisterUiTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  RegisterComponent<Windows::UiSceneController>(types, "UiSceneController");
  RegisterComponent<MainScreen::MainScreenWindowView>(types, "MainScreenWindowView");
  RegisterComponent<GameScreen::GameScreenWindowView>(types, "GameScreenWindowView");
  RegisterComponent<Victory::VictoryWindowView>(types, "VictoryWindowView");
  RegisterComponent<Restart::RestartWindowView>(types, "RestartWindowView");
  RegisterComponent<NoAds::NoAdsWindowView>(types, "NoAdsWindowView");
  RegisterComponent<AppUpdate::AppUpdateWindowView>(types, "AppUpdateWindowView");
  RegisterComponent<AppUpdate::AppVersionComparerInstaller>(types, "AppVersionComparerInstaller");
  // AppVersionComparerSettings derives from engine::SettingsObject, not from Component, hence the
  // different call.
  types.RegisterSettings<AppUpdate::AppVersionComparerSettings>("AppVersionComparerSettings");
  RegisterComponent<Common::AnimatedImageColor>(types, "AnimatedImageColor");
  RegisterComponent<Common::LandscapePlacement>(types, "LandscapePlacement");
  RegisterComponent<Coins::CoinsSpawnerView>(types, "CoinsSpawnerView");
  // Coins are made at run time from a template, whose targetTransform and sizes are described
  // fields.
  RegisterComponent<Coins::UICoinView>(types, "UICoinView");
  RegisterComponent<Hud::HudView>(types, "HudView");
  RegisterComponent<Hud::ResourceWidgetView>(types, "ResourceWidgetView");
}

}  // namespace UI
