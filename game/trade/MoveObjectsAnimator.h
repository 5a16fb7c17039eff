// The moving hint lines over the trade panel's price slider: a few images launched one
// after another from a start point, travelling along a fixed vector while they grow and
// fade, until the player first touches the slider. Owns no scene objects; the lines are
// authored children it only moves. Depends on the engine only.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/AuthoredData.h"
#include "engine/core/Component.h"
#include "engine/core/SerializationCallbacks.h"

namespace engine {
class Routine;
}

namespace Windows::RestartWindow {

class MoveObjectsAnimator : public engine::Component, public engine::ISerializationCallbackReceiver {
 public:
  // Starts launching the lines from this object's position + startOffset; the first one
  // leaves on the next frame. Keeps the index of the next line to launch.
  void StartMove();
  // Stops launching and puts every line back to its start, invisible.
  void StopMove();

  int currentIndex() const { return currentIndex_; }
  bool isNeedSpawn() const { return isNeedSpawn_; }
  glm::vec3 startPos() const { return startPos_; }
  glm::vec3 endPos() const { return endPos_; }

  // Each frame while launching: adds the fixed time step and launches the next line when due.
  void Update() override;
  void OnBeforeSerialize() override {}
  // Keeps the ranged fields within the ranges the editor allows.
  void OnAfterDeserialize() override;

  static void Describe(engine::FieldList<MoveObjectsAnimator>& f) {
    f.Add("movingLines", &MoveObjectsAnimator::movingLines)
        .Add("animationTime", &MoveObjectsAnimator::animationTime)
        .Add("spawnTime", &MoveObjectsAnimator::spawnTime)
        .Add("offset", &MoveObjectsAnimator::offset)
        .Add("startOffset", &MoveObjectsAnimator::startOffset)
        .Add("startScale", &MoveObjectsAnimator::startScale)
        .Add("middleScale", &MoveObjectsAnimator::middleScale)
        .Add("endScale", &MoveObjectsAnimator::endScale)
        .Add("middleScaleTimePart", &MoveObjectsAnimator::middleScaleTimePart)
        .Add("middleTransparency", &MoveObjectsAnimator::middleTransparency)
        .Add("endTransparency", &MoveObjectsAnimator::endTransparency)
        .Add("middleTransparencyTimePart", &MoveObjectsAnimator::middleTransparencyTimePart);
  }

  std::vector<engine::GameObject*> movingLines;  // each with an Image; launched in turn
  float animationTime = 0.0f;                    // seconds of one line's travel
  float spawnTime = 0.7f;                        // seconds between two launches, 0.1..2
  glm::vec3 offset{0.0f};                        // world travel from start to end point
  glm::vec3 startOffset{0.0f};                   // start point from this object's position
  glm::vec3 startScale{1.0f};                    // local scale at launch and after reset
  glm::vec3 middleScale{1.0f};
  glm::vec3 endScale{2.0f};
  float middleScaleTimePart = 0.0f;         // share of animationTime to reach middleScale, 0..1
  float middleTransparency = 0.6f;          // alpha at the middle phase, 0..1
  float endTransparency = 0.0f;             // alpha at the end, 0..1
  float middleTransparencyTimePart = 0.0f;  // share of animationTime to reach middleTransparency

  const std::string tweenId = "barLine";  // every tween of the lines carries it

 private:
  void UpdateEnds();
  engine::Routine LaunchLine(engine::GameObject* line);
  void ResetLine(engine::GameObject* line);
  void ResetAllLines();

  glm::vec3 startPos_{0.0f};   // world
  glm::vec3 endPos_{0.0f};     // world
  float currentTimer_ = 0.0f;  // seconds of fixed steps since the last launch
  int currentIndex_ = 0;       // next line to launch
  bool isNeedSpawn_ = false;
};

}  // namespace Windows::RestartWindow
