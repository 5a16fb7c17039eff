// The command that replaces the current window by another (the current one is hidden and
// stays on the stack), with the factory the context binds for it and the provider window
// controllers ask for a new command.
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/Factory.h"
#include "ui/windows/BaseWindowCommand.h"

namespace UI::Windows {

class ShowWindowCommand : public BaseWindowCommand {
 public:
  using Deps = engine::di::Deps<WindowsController>;
  using BaseWindowCommand::BaseWindowCommand;

  // T: a window-controller type registered with the windows controller.
  template <class T>
  void Execute() {
    windowsController.ShowWindow<T>();
  }
};

// Each Create makes a new command with the windows controller of the context it is bound in.
class ShowWindowCommandFactory : public engine::di::Factory<ShowWindowCommand> {};

class ShowWindowCommandProvider {
 public:
  using Deps = engine::di::Deps<ShowWindowCommandFactory>;
  explicit ShowWindowCommandProvider(ShowWindowCommandFactory& factory) : _showWindowCommandFactory(factory) {}

  std::unique_ptr<ShowWindowCommand> Create() { return _showWindowCommandFactory.Create(); }

 private:
  ShowWindowCommandFactory& _showWindowCommandFactory;
};

}  // namespace UI::Windows
