// An installer that is a scene component, so that its fields (scene objects, templates,
// settings) are authored with the scene. A scene's SceneContext lists which run.
#pragma once

#include "engine/core/Component.h"
#include "engine/di/Installer.h"

namespace engine::contexts {

class MonoInstaller : public Component, public di::Installer {
 public:
  bool IsPassive() const override { return true; }
};

}  // namespace engine::contexts
