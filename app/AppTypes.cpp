/*
 * Fills the type registry it is given with pairs of a string name and a C++ class. Components go
 * in through the RegisterComponent template and settings types through the registry itself, and
 * the same registry is then passed on to the creation, trade, integration, UI and services
 * modules, which add their own types. Nothing is kept here between calls.
 */
#include "app/AppTypes.h"

#include "app/CameraWidthFit.h"
#include "app/FreezeTimeService.h"
#include "app/LoadingBarWidget.h"
#include "app/base/MonoEventsBroadcaster.h"
#include "app/base/SpriteAtlas.h"
#include "app/base/SpriteAtlasesContainer.h"
#include "app/common/GameController.h"
#include "app/common/PersistentSceneObject.h"
#include "app/installers/CommonInstaller.h"
#include "app/installers/GameSceneInstaller.h"
#include "app/installers/LoadingSceneInstaller.h"
#include "app/installers/ProjectMonoInstaller.h"
#include "app/installers/SaveSystemInstaller.h"
#include "app/installers/SettingsInstaller.h"
#include "app/installers/SplashSceneInstaller.h"
#include "app/installers/UiSceneInstaller.h"
#include "app/installers/UserProfileInstaller.h"
#include "engine/contexts/ContextTypes.h"
#include "game/creation/CreationTypes.h"
#include "game/trade/TradeTypes.h"
#include "integration/IntegrationTypes.h"
#include "modules/services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace Core {

void RegisterAppTypes(engine::TypeRegistry& types) {
  using engine::contexts::RegisterComponent;
  // The string is the key, separate from the class name: renaming a class leaves it as it is,
  // while changing the string breaks content that was written with it.
  RegisterComponent<Installers::ProjectMonoInstaller>(types, "ProjectMonoInstaller");
  RegisterComponent<Installers::SplashSceneInstaller>(types, "SplashSceneInstaller");
  RegisterComponent<Installers::LoadingSceneInstaller>(types, "LoadingSceneInstaller");
  RegisterComponent<Installers::GameSceneInstaller>(types, "GameSceneInstaller");
  RegisterComponent<Installers::UiSceneInstaller>(types, "UiSceneInstaller");
  RegisterComponent<VarnelCommon::SaveSystem::Installers::SaveSystemInstaller>(types, "SaveSystemInstaller");
  RegisterComponent<VarnelCommon::UserProfile::Installers::UserProfileInstaller>(types,
                                                                                 "UserProfileInstaller");
  RegisterComponent<Installers::SettingsInstaller>(types, "SettingsInstaller");
  RegisterComponent<VarnelCommon::Common::Installers::CommonInstaller>(types, "CommonInstaller");
  RegisterComponent<Scenes::LoadingBarWidget>(types, "LoadingBarWidget");
  RegisterComponent<MonoEventsBroadcaster>(types, "MonoEventsBroadcaster");
  RegisterComponent<FreezeTimeService>(types, "FreezeTimeService");
  RegisterComponent<CameraWidthFit>(types, "CameraWidthFit");
  RegisterComponent<VarnelCommon::Common::PersistentSceneObject>(types, "PersistentSceneObject");
  // Unlike the other names in this list, this one carries a prefix, and the dot is part of the
  // key.
  RegisterComponent<VarnelCommon::Common::Controller::GameController>(types, "VarnelCommon.GameController");
  // Settings types are not components of a scene object, so they take a different registration
  // call.
  types.RegisterSettings<Sprites::SpriteAtlas>("SpriteAtlas");
  types.RegisterSettings<Sprites::SpriteAtlasesContainer>("SpriteAtlasesContainer");
  // A new type of one of these modules belongs in that module's function, so this list need not
  // know it.
  Game::RegisterCreationTypes(types);
  Game::RegisterTradeTypes(types);
  Integration::RegisterIntegrationTypes(types);
  UI::RegisterUiTypes(types);
  VarnelCommon::Vibration::RegisterServicesTypes(types);
}

}  // namespace Core
