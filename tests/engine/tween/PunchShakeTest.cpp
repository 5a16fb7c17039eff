/*
 * Runs punch and shake tweens in small fixed steps and judges the whole path they write, not just
 * the final value. Sample records the variable after each update, and the tests measure those
 * offsets against the start: how far they reach, on which axes, and how they fade. Both effects
 * must finish exactly on the start value. Shakes draw on the seed given to the TweenManager, so a
 * fixed seed makes a run repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::LoopType;
using engine::tween::TweenHandle;
using engine::tween::TweenManager;
using namespace tween_test;

// Every value the tween writes, sampled at small frames until it is gone.
std::vector<glm::vec3> Sample(TweenManager& tweens, TweenHandle h, glm::vec3& v, float seconds) {
  std::vector<glm::vec3> seen;
  h.OnUpdate([&] { seen.push_back(v); });
  // The callback refers to the local vector, so seconds must exceed the tween's duration: the
  // tween has to be finished before this function returns. The callers pass 2 seconds for tweens
  // of at most 1.
  for (float t = 0.0f; t < seconds && h.IsActive(); t += 0.005f) tweens.Update(0.005f);
  return seen;
}

TEST(Punch, EndsExactlyOnTheStartAndSwingsBackOnlyAsFarAsElasticityAllows) {
  struct Case {
    glm::vec3 start;
    glm::vec3 punch;
    float duration;
    int vibrato;
    float elasticity;
  };
  const Case cases[] = {
      {glm::vec3(1.0f), glm::vec3(-0.2f, -0.5f, -0.2f), 0.5f, 2, 1.0f},             // squash of the hat
      {glm::vec3(3.0f, 40.0f, 0.0f), glm::vec3(0.0f, 80.0f, 0.0f), 0.3f, 2, 1.0f},  // sad face
      {glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 0.0f), 1.0f, 10, 1.0f},
      {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 1.0f, 10, 0.3f},
      {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f), 1.0f, 10, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vibrato * 100 + c.elasticity * 10);
    TweenManager tweens;
    glm::vec3 v = c.start;
    TweenHandle h = tweens.Punch(Get(v), Set(v), c.punch, c.duration, c.vibrato, c.elasticity);
    std::vector<glm::vec3> seen = Sample(tweens, h, v, 2.0f);
    // Exact equality, because a small remainder would add up when an object is punched again and
    // again.
    EXPECT_EQ(v, c.start);
    float furthest = 0.0f;
    float furthestBack = 0.0f;
    const glm::vec3 dir = glm::normalize(c.punch);
    const float length = glm::length(c.punch);
    for (const glm::vec3& s : seen) {
      // The signed distance along the punch: positive is outward, negative is behind the start.
      // What is left after removing it is sideways movement.
      float along = glm::dot(s - c.start, dir);
      furthest = std::max(furthest, along);
      furthestBack = std::min(furthestBack, along);
      EXPECT_LT(glm::length((s - c.start) - along * dir), 1e-3f);  // stays on the punch line
    }
    // One sample must come within 5 percent of the full punch, and none may pass it.
    EXPECT_GT(furthest, 0.95f * length);
    EXPECT_LE(furthest, length + 1e-4f);
    // With elasticity 0.3 and length 1 the swing back may reach -0.3; with elasticity 0 it may not
    // go behind the start.
    EXPECT_GE(furthestBack, -c.elasticity * length - 1e-4f);
    // Rules out a punch that never swings back: for elasticity 0.3 some sample must lie below
    // -0.15. The cases with vibrato 2 are held only to the upper limit.
    if (c.vibrato >= 10 && c.elasticity > 0.0f) {
      EXPECT_LT(furthestBack, -0.5f * c.elasticity * length);
    }
  }
}

TEST(Shake, StaysWithinStrengthPerAxisAndEndsExactlyOnTheStart) {
  TweenManager tweens(42);
  glm::vec3 v(1.0f, 1.0f, 1.0f);
  const glm::vec3 strength(0.5f, 0.05f, 0.0f);
  TweenHandle h = tweens.Shake(Get(v), Set(v), 1.0f, strength, 10, 90.0f, true);
  std::vector<glm::vec3> seen = Sample(tweens, h, v, 2.0f);
  EXPECT_EQ(v, glm::vec3(1.0f));
  glm::vec3 reach(0.0f);
  for (const glm::vec3& s : seen) {
    glm::vec3 d = glm::abs(s - glm::vec3(1.0f));
    EXPECT_LE(d.x, strength.x + 1e-5f);
    EXPECT_LE(d.y, strength.y + 1e-5f);
    // An axis with zero strength must not move at all, so no tolerance is given.
    EXPECT_EQ(d.z, 0.0f);
    reach = glm::max(reach, d);
  }
  EXPECT_GT(reach.x, 0.2f * strength.x);  // it does shake
  EXPECT_GT(reach.y, 0.2f * strength.y);
}

TEST(Shake, FadeOutShrinksTheJoltsTowardsTheEnd) {
  TweenManager tweens(3);
  glm::vec3 v(0.0f);
  TweenHandle h = tweens.Shake(Get(v), Set(v), 1.0f, glm::vec3(1.0f), 20, 0.0f, true);
  std::vector<glm::vec3> seen = Sample(tweens, h, v, 2.0f);
  // One second in steps of 0.005 gives about 200 samples. The check also keeps the quarters
  // compared below from being empty, which would leave both maxima at 0.
  ASSERT_GT(seen.size(), 100u);
  float early = 0.0f;
  float late = 0.0f;
  const std::size_t quarter = seen.size() / 4;
  for (std::size_t i = 0; i < quarter; ++i) early = std::max(early, glm::length(seen[i]));
  for (std::size_t i = seen.size() - quarter; i < seen.size(); ++i)
    late = std::max(late, glm::length(seen[i]));
  EXPECT_LT(late, 0.5f * early);
}

TEST(Shake, SameSeedSameShakeAndRepeatsUnchangedOverIncrementalLoops) {
  auto path = [](std::uint64_t seed) {
    // A new manager for each call starts the random sequence from the seed again; a shared one
    // would carry its state into the next path.
    TweenManager tweens(seed);
    glm::vec3 scale(1.0f);
    std::vector<glm::vec3> seen;
    tweens.Shake(Get(scale), Set(scale), 1.0f, glm::vec3(0.0f, 0.05f, 0.0f), 1, 90.0f, true)
        .SetLoops(-1, LoopType::Incremental)
        .OnUpdate([&] { seen.push_back(scale); });
    // 300 steps of 0.01 cover three loops of one second, and the loop count of -1 keeps the tween
    // running throughout.
    for (int i = 0; i < 300; ++i) tweens.Update(0.01f);
    return seen;
  };
  const std::vector<glm::vec3> a = path(7);
  EXPECT_EQ(a, path(7));
  // Without this, a shake that ignored its seed would pass the equality above.
  EXPECT_NE(a, path(8));
  // The shake's change is zero, so every loop returns to the start scale: never drifts away.
  for (const glm::vec3& s : a) {
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_LE(std::abs(s.y - 1.0f), 0.05f + 1e-6f);
  }
  // One callback per Update is expected, and the indexing below depends on it.
  ASSERT_EQ(a.size(), 300u);
  // Compares the first loop with the second, sample 0 with 100 up to 99 with 199. The tolerance
  // allows for rounding in the summed time steps.
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(a[i].y, a[i + 100].y, 1e-5f);
}

}  // namespace
