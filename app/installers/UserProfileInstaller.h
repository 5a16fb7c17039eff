// Binds the user profile and registers its two saved records, inventory then user data.
#pragma once

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"

namespace VarnelCommon::UserProfile::Installers {

class UserProfileInstaller : public engine::contexts::MonoInstaller {
 public:
  void InstallBindings(engine::di::Context& context) override;
};

}  // namespace VarnelCommon::UserProfile::Installers
