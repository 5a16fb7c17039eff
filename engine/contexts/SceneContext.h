// Marks a scene as having a dependency context: the installers to run, in order, and the
// scene whose context is the parent (the project-wide context when empty). The project-wide
// context is authored the same way, as the template resource "ProjectContext".
#pragma once

#include <string>
#include <vector>

#include "engine/contexts/MonoInstaller.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"

namespace engine::contexts {

class SceneContext : public Component {
 public:
  std::vector<MonoInstaller*> installers;
  std::string parentScene;  // scene name; empty: the project-wide context

  bool IsPassive() const override { return true; }

  static void Describe(FieldList<SceneContext>& f) {
    f.Add("installers", &SceneContext::installers).Add("parentScene", &SceneContext::parentScene);
  }
};

}  // namespace engine::contexts
