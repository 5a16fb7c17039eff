// A step's tool (steamer, cutter, brush, former): shows up with a burst, glides onto the hat
// point under the finger and tilts to the surface, plays its working particles, vanishes.
// Owns no scene objects; the tool, its carrier and its particles are authored children.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/base/SoundController.h"
#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenHandle.h"

namespace Game::View {

class InstrumentView : public engine::Component {
 public:
  InstrumentView();

  void Construct(Controllers::SoundController* sounds) { soundController = sounds; }

  // Shows the tool at its appearance position (ignored while shown).
  void Enable();
  // Hides the tool; runs even when it is hidden (one burst per call).
  void Disable();
  void StartInteracting();
  void StopInteracting();
  void SetParticlesColor(glm::vec4 frontColor, glm::vec4 backColor);
  // Moves the tool onto the hat point under the screen point `inputPos` (pixels, z = 0) and
  // returns that point; returns the zero vector, changing nothing, when the hat is missed.
  glm::vec3 MoveSteamerOnSurface(glm::vec3 inputPos);

  bool isActive() const { return isActive_; }
  bool isInteracting() const { return isInteracting_; }
  glm::vec3 startScale() const { return startScale_; }

  void Awake() override;
  void OnDisable() override;
  static void Describe(engine::FieldList<InstrumentView>& f);

  engine::Transform* instrumentParent = nullptr;  // carrier: moved onto the hat and tilted
  engine::GameObject* instrument = nullptr;       // the visible tool, scaled in and out
  engine::ParticleSystem* particleSystem = nullptr;
  std::shared_ptr<engine::Material> particlesMaterial;
  engine::TemplateRef appearParticles;  // burst spawned where the tool shows and hides
  std::string workingSound;             // loops while the tool works the hat; none when empty

  // World positions, fixed.
  const glm::vec3 particlesAppearancePos{-0.8f, -0.25f, 35.0f};
  const glm::vec3 appearancePos{-1.0f, -1.0f, 35.0f};

 private:
  void SpawnAppearParticles(glm::vec3 position);
  void TweenScale(glm::vec3 from, glm::vec3 to, bool isHiding);

  glm::vec3 startScale_{1.0f};
  bool isActive_ = false;
  bool isInteracting_ = false;
  engine::tween::TweenHandle scaleTween_;
  Controllers::SoundController* soundController = nullptr;
  Controllers::SoundLoop workingLoop_;
};

}  // namespace Game::View
