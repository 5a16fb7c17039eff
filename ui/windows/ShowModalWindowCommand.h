// The command that opens a window over the current one, which stays visible; with its
// factory and provider.
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/Factory.h"
#include "ui/windows/BaseWindowCommand.h"

namespace UI::Windows {

class ShowModalWindowCommand : public BaseWindowCommand {
 public:
  using Deps = engine::di::Deps<WindowsController>;
  using BaseWindowCommand::BaseWindowCommand;

  template <class T>
  void Execute() {
    windowsController.ShowModalWindow<T>();
  }
};

class ShowModalWindowCommandFactory : public engine::di::Factory<ShowModalWindowCommand> {};

class ShowModalWindowCommandProvider {
 public:
  using Deps = engine::di::Deps<ShowModalWindowCommandFactory>;
  explicit ShowModalWindowCommandProvider(ShowModalWindowCommandFactory& factory)
      : showModalWindowCommandFactory(factory) {}

  std::unique_ptr<ShowModalWindowCommand> Create() { return showModalWindowCommandFactory.Create(); }

 private:
  ShowModalWindowCommandFactory& showModalWindowCommandFactory;
};

}  // namespace UI::Windows
