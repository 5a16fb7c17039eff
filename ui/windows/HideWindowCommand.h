// The command that closes the current window and shows the one below it; with its factory
// and provider.
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/Factory.h"
#include "ui/windows/BaseWindowCommand.h"

namespace UI::Windows {

class HideWindowCommand : public BaseWindowCommand {
 public:
  using Deps = engine::di::Deps<WindowsController>;
  using BaseWindowCommand::BaseWindowCommand;

  void Execute() { windowsController.HideWindow(); }
};

class HideWindowCommandFactory : public engine::di::Factory<HideWindowCommand> {};

class HideWindowCommandProvider {
 public:
  using Deps = engine::di::Deps<HideWindowCommandFactory>;
  explicit HideWindowCommandProvider(HideWindowCommandFactory& factory) : _hideWindowCommandFactory(factory) {}

  std::unique_ptr<HideWindowCommand> Create() { return _hideWindowCommandFactory.Create(); }

 private:
  HideWindowCommandFactory& _hideWindowCommandFactory;
};

}  // namespace UI::Windows
