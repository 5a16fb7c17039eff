// Emission and lifetimes: how many particles a system has over time, bursts, cycles,
// Stop, Clear and the pool's cap.
#include "ParticleTestSupport.h"

#include <algorithm>
#include <vector>

namespace engine::particles::testing {
namespace {

// Adds nothing to the shared fixture; it gives the tests below their own suite name.
class ParticleEmission : public ParticleTest {};

// One run of equal frames and the particle count expected at its end.
struct RateCase {
  float rate;  // per second
  float step;  // seconds per frame
  int frames;
  int expected;
};

// The second base supplies GetParam, which TEST_P needs to receive a RateCase.
class ParticleRate : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRate, EmitsTheRateTimesTheElapsedTime) {
  const RateCase& c = GetParam();
  ParticleSystem& s = Make([&](ParticleSystem& p) {
    p.emissionRate = c.rate;
    p.playOnAwake = true;
  });
  // The count equals the number emitted only while no particle has died, so these runs rely on the
  // default lifetime outlasting them; the longest is 2.5 s.
  Step(c.frames, c.step);
  EXPECT_EQ(s.particleCount(), c.expected);
}

// Fractions of a particle are not rounded up: 0.5 per second over 2.5 s is 1.25 and gives 1. The
// last case sums to slightly less than 1 s and must still give 10, so a particle due at the very
// end is not lost to float error.
INSTANTIATE_TEST_SUITE_P(FixedSteps, ParticleRate,
                         ::testing::Values(RateCase{10.0f, 1.0f / 60, 60, 10},
                                           RateCase{10.0f, 1.0f / 60, 30, 5},
                                           RateCase{10.0f, 1.0f / 60, 5, 0},  // 0.083 s: none yet
                                           RateCase{100.0f, 0.1f, 5, 50}, RateCase{3.0f, 1.0f / 30, 60, 6},
                                           RateCase{0.5f, 0.1f, 25, 1}, RateCase{0.0f, 0.1f, 10, 0},
                                           RateCase{10.0f, 0.01f, 100, 10}));  // 0.01f is a little under 0.01

TEST_F(ParticleEmission, ParticlesDueWithinOneStepAreAgedFromTheirOwnMoment) {
  // Called directly: one half-second step at 10 per second with a quarter-second life.
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.emissionRate = 10.0f;
    p.startLifetime = {0.25f, 0.25f};
  });
  s.Play();
  // A particle's age is the step's end minus its due time: those due at 0.5, 0.4 and 0.3 s are 0,
  // 0.1 and 0.2 s old. The one due at 0.2 s would be 0.3 s old, past its 0.25 s life.
  s.Simulate(0.5f);
  // Due at 0.1 ... 0.5 s; those due before 0.25 s are already dead.
  std::vector<float> ages;
  for (const Particle& p : s.particles()) ages.push_back(p.age);
  // Sorted so that the check does not depend on the order in which the system stores its
  // particles.
  std::sort(ages.begin(), ages.end());
  ASSERT_EQ(ages.size(), 3u);
  EXPECT_NEAR(ages[0], 0.0f, 1e-4f);
  EXPECT_NEAR(ages[1], 0.1f, 1e-4f);
  EXPECT_NEAR(ages[2], 0.2f, 1e-4f);
}

TEST_F(ParticleEmission, BurstComesAtTheStartOfEveryCycle) {
  ParticleSystem& once = Make([](ParticleSystem& p) {
    p.burstCount = 5;
    p.duration = 1.0f;
    p.playOnAwake = true;
  });
  ParticleSystem& looping = Make([](ParticleSystem& p) {
    p.burstCount = 5;
    p.duration = 1.0f;
    p.looping = true;
    p.playOnAwake = true;
  });
  Step();
  EXPECT_EQ(once.particleCount(), 5);
  EXPECT_EQ(looping.particleCount(), 5);
  // 61 frames in all. The extra frame puts the check clearly behind the cycle's end instead of on
  // it, where rounding could decide.
  Step(60);  // just past 1 s
  EXPECT_EQ(once.particleCount(), 5);
  EXPECT_EQ(looping.particleCount(), 10);
  // 181 frames, about 3.02 s: the looping system has burst at 0, 1, 2 and 3 s, which makes 4 * 5 =
  // 20.
  Step(120);
  EXPECT_EQ(once.particleCount(), 5);
  EXPECT_EQ(looping.particleCount(), 20);
}

TEST_F(ParticleEmission, PlayWhileEmittingDoesNotRestartOrBurstAgain) {
  ParticleSystem& s = Make([](ParticleSystem& p) { p.burstCount = 3; });
  s.Play();
  Step(30);
  s.Play();
  Step();
  EXPECT_EQ(s.particleCount(), 3);
  // The clock runs through both calls: a restart would leave it at one frame, and a second burst
  // would make six particles.
  EXPECT_NEAR(s.time(), 31.0f / 60, 1e-4f);
}

TEST_F(ParticleEmission, ParticlesDieWhenTheirLifetimeIsOver) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 4;
    p.startLifetime = {1.0f, 1.0f};
  });
  s.Play();
  // The two checks sit three frames before and after the 1 s lifetime, so accumulated rounding
  // cannot tip either of them.
  Step(57);  // 0.95 s
  EXPECT_EQ(s.particleCount(), 4);
  for (const Particle& p : s.particles()) EXPECT_NEAR(p.age, 0.95f, 1e-4f);
  Step(6);  // 1.05 s
  EXPECT_EQ(s.particleCount(), 0);
  // The one cycle of 10 s is still emitting (nothing), so the system still plays.
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(ParticleEmission, LifetimesSpreadOverTheirRange) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 100;
    p.startLifetime = {1.0f, 2.0f};
  });
  s.Play();
  Step();
  // Both start outside the possible range, so the first particle replaces them.
  float lo = 10.0f, hi = 0.0f;
  for (const Particle& p : s.particles()) {
    lo = std::min(lo, p.lifetime);
    hi = std::max(hi, p.lifetime);
  }
  EXPECT_GE(lo, 1.0f);
  EXPECT_LE(hi, 2.0f);
  // With an even spread, the chance that none of 100 draws lands in the lowest fifth is 0.8^100,
  // about 2 in 10 billion; the same holds for the highest fifth below.
  EXPECT_LT(lo, 1.2f);
  EXPECT_GT(hi, 1.8f);
  Step(90);  // 1.5 s: about half are gone
  EXPECT_GT(s.particleCount(), 20);
  EXPECT_LT(s.particleCount(), 80);
}

TEST_F(ParticleEmission, OneCycleEndsTheEmissionAndThePlayAfterTheLastParticle) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.emissionRate = 10.0f;
    p.duration = 1.0f;
    // 0.55 s lies between multiples of the 0.1 s spacing, so no particle dies right at a checked
    // moment. At 1.0 s the one due at 0.4 is 0.6 s old and gone, while the one due at 0.5 is still
    // alive.
    p.startLifetime = {0.55f, 0.55f};
  });
  s.Play();
  Step(60);
  EXPECT_FALSE(s.isEmitting());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.particleCount(), 6);  // those due at 0.5, 0.6, ... 1.0 s
  Step(24);                         // 1.4 s
  // The last particle, due at 1.0 s, dies at 1.55 s. The play therefore goes on at 1.4 s and is
  // over at 1.6 s, although emission ended at 1.0 s.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(s.particleCount(), 0);
  Step(12);  // 1.6 s
  EXPECT_EQ(s.particleCount(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(ParticleEmission, StopKeepsTheLiveParticlesUntilTheyDie) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.emissionRate = 10.0f;
    p.looping = true;
    // Just long enough that at 1.0 s the oldest particle, due at 0.1 s, is 0.9 s old and all ten
    // are alive.
    p.startLifetime = {0.95f, 0.95f};
  });
  s.Play();
  Step(60);
  ASSERT_EQ(s.particleCount(), 10);
  s.Stop();
  EXPECT_FALSE(s.isEmitting());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.particleCount(), 10);
  // At 1.5 s those due from 0.1 to 0.5 s are at least 1.0 s old and dead; those due from 0.6 to
  // 1.0 s remain. The last of them dies at 1.95 s, before the next check at about 2.02 s.
  Step(30);
  EXPECT_EQ(s.particleCount(), 5);  // the older half died, no new ones came
  Step(31);
  EXPECT_EQ(s.particleCount(), 0);
  EXPECT_FALSE(s.isPlaying());

  // Playing again starts a fresh cycle.
  s.Play();
  Step(30);
  EXPECT_EQ(s.particleCount(), 5);
}

TEST_F(ParticleEmission, StopBeforePlayAndStopTwiceAreHarmless) {
  ParticleSystem& s = Make();
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  // Stopped before any step, so there is no particle to wait for and the play ends.
  s.Stop();
  s.Stop();
  Step();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.particleCount(), 0);
}

TEST_F(ParticleEmission, ClearRemovesTheLiveParticlesAndTheEmissionGoesOn) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.emissionRate = 10.0f;
    p.burstCount = 3;
  });
  s.Play();
  Step(30);
  // Three from the burst plus five emitted in half a second.
  ASSERT_EQ(s.particleCount(), 8);
  s.Clear();
  EXPECT_EQ(s.particleCount(), 0);
  EXPECT_TRUE(s.particles().empty());
  EXPECT_TRUE(s.isEmitting());
  Step(30);
  // Only the five newly emitted: clearing does not restart the cycle, so the burst is not
  // repeated.
  EXPECT_EQ(s.particleCount(), 5);

  // Cleared after Stop: nothing is left to play.
  s.Stop();
  s.Clear();
  // Checked before the next step: with emission stopped, Clear itself ends the play.
  EXPECT_FALSE(s.isPlaying());
  Step(30);
  EXPECT_EQ(s.particleCount(), 0);
}

TEST_F(ParticleEmission, ThePoolCapsTheLiveParticlesAndFreedSlotsAreReused) {
  ParticleSystem& burst = Make([](ParticleSystem& p) {
    p.burstCount = 100;
    p.maxParticles = 10;
  });
  ParticleSystem& stream = Make([](ParticleSystem& p) {
    // About 17 particles fall due in each frame, so the pool of 25 is full from the second frame
    // on.
    p.emissionRate = 1000.0f;
    p.maxParticles = 25;
    p.looping = true;
    p.startLifetime = {0.5f, 0.5f};
  });
  burst.Play();
  stream.Play();
  int most = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    // Taking the peak over all frames also catches a cap that is exceeded only briefly, which the
    // final count would miss.
    most = std::max(most, stream.particleCount());
  }
  EXPECT_EQ(burst.particleCount(), 10);
  EXPECT_EQ(most, 25);
  // The first 25 died at 0.5 s and the stream refilled the pool.
  EXPECT_EQ(stream.particleCount(), 25);
}

// A looping cycle of zero length has no end to advance to, and 1e9 per second makes millions of
// particles due in one frame. The test finishes only if the work per step stays bounded in spite
// of both.
TEST_F(ParticleEmission, OutOfRangeValuesSetByCodeNeitherCrashNorSpin) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.maxParticles = -5;
    p.emissionRate = 1e9f;
    p.duration = 0.0f;
    p.looping = true;
    p.burstCount = 2;
  });
  s.Play();
  Step();
  EXPECT_EQ(s.particleCount(), 0);  // a pool of none
  // The new cap applies to the running system without another Play; the next step fills it
  // completely.
  s.maxParticles = 50;
  s.Simulate(0.1f);
  EXPECT_EQ(s.particleCount(), 50);
}

}  // namespace
}  // namespace engine::particles::testing
