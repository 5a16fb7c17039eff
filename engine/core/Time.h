// Frame time of one engine instance: scaled and unscaled delta, the fixed step, time
// scale, time since start and since the last single-mode scene load, target frame rate.
// Advanced only by the engine's frame; read by everyone. Depends on nothing.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }                  // seconds, scaled
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // seconds
  float fixedDeltaTime() const { return fixedDeltaTime_; }        // seconds, scaled step
  double time() const { return time_; }                           // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  std::int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  // A negative or not-a-number scale stops time rather than running it backwards.
  void SetTimeScale(float scale) { timeScale_ = scale >= 0.0f ? scale : 0.0f; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : fixedDeltaTime_; }

  // Frames per second the platform aims for; -1 means the platform's default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Longest frame the game is allowed to see, so a stall does not jump the game ahead.
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  // Engine side: starts a new frame that lasted `unscaledSeconds` of wall time. The game
  // sees at most maximumDeltaTime(); a negative or not-a-number time counts as 0 and
  // infinity as the maximum, so no later step meets a non-finite delta.
  void BeginFrame(float unscaledSeconds) {
    float clamped = unscaledSeconds > maximumDeltaTime_ ? maximumDeltaTime_ : unscaledSeconds;
    if (!(clamped >= 0.0f)) clamped = 0.0f;
    unscaledDeltaTime_ = clamped;
    deltaTime_ = clamped * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
  }
  void MarkLevelLoaded() { levelLoadTime_ = time_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;  // seconds
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;  // seconds
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double levelLoadTime_ = 0.0;
  std::int64_t frameCount_ = -1;  // the first frame is frame 0
  int targetFrameRate_ = -1;
};

}  // namespace engine
