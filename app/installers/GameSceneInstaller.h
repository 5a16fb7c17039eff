// Bindings of the game scene, in the order their Initialize calls run.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace UI::Coins {
class UICoinView;
}

namespace Core::Installers {

class GameSceneInstaller : public engine::contexts::MonoInstaller {
 public:
  // The coin fly-out's pool: new coins are copies of coinView placed under coinsParent.
  engine::TemplateRef coinView;
  engine::Transform* coinsParent = nullptr;

  static void Describe(engine::FieldList<GameSceneInstaller>& f) {
    f.Add("coinView", &GameSceneInstaller::coinView).Add("coinsParent", &GameSceneInstaller::coinsParent);
  }

  void InstallBindings(engine::di::Context& context) override;

 private:
  UI::Coins::UICoinView* MakeCoin(engine::di::Context& context);
};

}  // namespace Core::Installers
