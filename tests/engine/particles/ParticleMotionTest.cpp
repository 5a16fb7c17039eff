// Where particles go and how they look: gravity, emission shapes, local and world space,
// size and colour over life, colours taken from the material.
#include "ParticleTestSupport.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"

namespace engine::particles::testing {
namespace {

// Each test builds a system with Make, runs it with Simulate or with engine frames through Step,
// and reads the outcome from particles(). Where one exact answer is expected, a single particle is
// emitted with its ranges pinned to one value, so the numbers can be worked out by hand. The shape
// and material tests emit a full pool and check or count its particles. Fields that a test does
// not set come from Quiet or from the component's defaults. Positions and velocities are expected
// in world space, whichever space is simulated.
class ParticleMotion : public ParticleTest {};

// After 1 s at modifier 1 the particle must have fallen 4.905, which is exact for constant
// acceleration. The four steps of 0.25 s make this a check of the integration too: updating the
// velocity first and then moving by it would give 9.81 * 0.0625 * (1 + 2 + 3 + 4) = 6.13, far
// outside the tolerance.
TEST_F(ParticleMotion, GravityPullsDownByTheModifierTimesNineEightyOne) {
  for (float modifier : {0.0f, 1.0f, 2.5f, -1.0f}) {
    ParticleSystem& s = Make([&](ParticleSystem& p) {
      p.burstCount = 1;
      p.gravityModifier = modifier;
    });
    s.Play();
    s.Simulate(0.25f);
    for (int i = 0; i < 3; ++i) s.Simulate(0.25f);  // 1 s in all
    ASSERT_EQ(s.particleCount(), 1);
    const Particle& p = s.particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * modifier, 1e-4f) << modifier;
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * modifier, 1e-4f) << modifier;
    EXPECT_NEAR(p.position.x, 0.0f, 1e-6f);
  }
}

// The quarter turn about x carries the object's own -y to world -z. Gravity applied along the
// object's axes would therefore show up as a z velocity of -4.905 instead of a y velocity. The
// simulation space is left at its default.
TEST_F(ParticleMotion, GravityIsWorldDownForALocalSystemOnATurnedObject) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 1;
    p.gravityModifier = 1.0f;
  });
  s.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  s.Play();
  s.Simulate(0.5f);
  const Particle& p = s.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
  EXPECT_NEAR(p.velocity.z, 0.0f, 1e-4f);
}

// An angle of 0 leaves the axis as the only direction, and Quiet's radius of 0 puts the start
// exactly at the object. Half a second at speed 2 adds one unit along +x, from (1, 2, 3) to (2, 2,
// 3).
TEST_F(ParticleMotion, StartSpeedGoesAlongTheConeAxisTurnedWithTheObject) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 1;
    p.startSpeed = {2.0f, 2.0f};
    p.shape.angle = 0.0f;
  });
  s.transform().SetPosition({1, 2, 3});
  s.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // +z -> +x
  s.Play();
  s.Simulate(0.5f);
  const Particle& p = s.particles()[0];
  EXPECT_NEAR(glm::distance(p.velocity, glm::vec3(2, 0, 0)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(p.position, glm::vec3(2, 2, 3)), 0.0f, 1e-4f);
}

struct ShapeCase {
  const char* name;
  ParticleShape shape;
  // Checks one particle's start position and unit direction.
  bool (*fits)(glm::vec3 position, glm::vec3 direction);
};

class ParticleShapes : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapes, EmitFromInsideTheShapeInItsDirections) {
  const ShapeCase& c = GetParam();
  ParticleSystem& s = Make([&](ParticleSystem& p) {
    p.burstCount = 300;
    p.maxParticles = 300;
    // At speed 1 the velocity is itself the unit direction that the predicates expect.
    p.startSpeed = {1.0f, 1.0f};
    p.shape = c.shape;
  });
  s.Play();
  s.Simulate(1e-6f);  // a step too short to move them
  ASSERT_EQ(s.particleCount(), 300);
  // The bounds start inverted, so the first particle replaces both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Particle& p : s.particles()) {
    EXPECT_TRUE(c.fits(p.position, p.velocity))
        << c.name << " at " << p.position.x << ", " << p.position.y << ", " << p.position.z;
    // Adding the velocity to the position lets either kind of spread count: the point cone varies
    // only in direction, the box only in position.
    lo = glm::min(lo, p.position + p.velocity);
    hi = glm::max(hi, p.position + p.velocity);
  }
  // Spread out, not all from one point in one direction.
  EXPECT_GT(glm::length(hi - lo), 1.0f) << c.name;
}

// The z of a unit direction is the cosine of its angle to the axis, so leaning at most 30 degrees
// means z of at least 0.866. The particle must also start on the flat disc of radius 1 at z = 0.
bool InCone30(glm::vec3 p, glm::vec3 d) {
  float rim = std::cos(glm::radians(30.0f)) - 1e-4f;
  return std::abs(p.z) < 1e-4f && glm::length(glm::vec2(p)) <= 1.0f + 1e-4f && d.z >= rim;
}
bool PointCone45(glm::vec3 p, glm::vec3 d) {
  return glm::length(p) < 1e-4f && d.z >= std::cos(glm::radians(45.0f)) - 1e-4f;
}
// A dot product above 0.999 allows about 2.6 degrees of error. Particles within 0.001 of the
// centre skip that check, since normalising a near-zero vector gives no usable direction.
bool InBall2(glm::vec3 p, glm::vec3 d) {
  // Heading straight away from the centre.
  return glm::length(p) <= 2.0f + 1e-4f &&
         (glm::length(p) < 1e-3f || glm::dot(glm::normalize(p), d) > 0.999f);
}
// The box is centred on the object and its size is given as full edges: 2, 4, 6 allows 1, 2, 3 to
// each side. Every particle heads along +z.
bool InBox(glm::vec3 p, glm::vec3 d) {
  return std::abs(p.x) <= 1.0f && std::abs(p.y) <= 2.0f && std::abs(p.z) <= 3.0f &&
         glm::distance(d, glm::vec3(0, 0, 1)) < 1e-4f;
}

INSTANTIATE_TEST_SUITE_P(
    All, ParticleShapes,
    ::testing::Values(ShapeCase{"cone", {ParticleShapeType::Cone, 30.0f, 1.0f, glm::vec3(1.0f)}, InCone30},
                      ShapeCase{
                          "point cone", {ParticleShapeType::Cone, 45.0f, 0.0f, glm::vec3(1.0f)}, PointCone45},
                      ShapeCase{"sphere", {ParticleShapeType::Sphere, 25.0f, 2.0f, glm::vec3(1.0f)}, InBall2},
                      ShapeCase{"box", {ParticleShapeType::Box, 25.0f, 1.0f, glm::vec3(2, 4, 6)}, InBox}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "point cone"
      // becomes "point_cone".
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(ParticleMotion, TheConeRimLeansByItsAngle) {
  // Particles from the rim of the disc lean out by the full angle.
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 400;
    p.maxParticles = 400;
    p.startSpeed = {1.0f, 1.0f};
    p.shape = {ParticleShapeType::Cone, 30.0f, 1.0f, glm::vec3(1.0f)};
  });
  s.Play();
  s.Simulate(1e-6f);
  int rim = 0;
  for (const Particle& p : s.particles()) {
    // If the lean grows in proportion to the distance from the centre, it is 28.5 degrees at 0.95,
    // still inside the 2 degree tolerance below.
    if (glm::length(glm::vec2(p.position)) < 0.95f) continue;
    ++rim;
    EXPECT_NEAR(std::acos(p.velocity.z), glm::radians(30.0f), glm::radians(2.0f));
    // Outwards, through its own point of the rim.
    EXPECT_GT(glm::dot(glm::vec2(p.position), glm::vec2(p.velocity)), 0.0f);
  }
  // Without enough particles near the rim the loop would pass having checked next to nothing.
  EXPECT_GT(rim, 10);
}

struct SpaceCase {
  ParticleSpace space;
  glm::vec3 expected;  // where the still particle is seen after the object moved and turned
};

class ParticleSpaces : public ParticleTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(ParticleSpaces, LocalParticlesFollowTheObjectWorldParticlesStay) {
  ParticleSystem& s = Make([&](ParticleSystem& p) {
    p.burstCount = 1;
    p.simulationSpace = GetParam().space;
    // A box of size zero and Quiet's zero speed leave the particle exactly at the object, so
    // turning the object cannot shift it.
    p.shape = {ParticleShapeType::Box, 0.0f, 0.0f, glm::vec3(0.0f)};
  });
  // A still particle emitted at the object's place, (0, 0, 1).
  s.Play();
  // The object moves after Play() but before the first frame, so the particle has to be emitted by
  // the frame and not by Play() itself.
  s.transform().SetPosition({0, 0, 1});
  Step();
  ASSERT_EQ(s.particleCount(), 1);
  EXPECT_NEAR(glm::distance(s.particles()[0].position, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
  // The object moves to (5, 0, 0) and turns a quarter about y.
  s.transform().SetPosition({5, 0, 0});
  s.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Step();
  EXPECT_NEAR(glm::distance(s.particles()[0].position, GetParam().expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Both, ParticleSpaces,
                         ::testing::Values(SpaceCase{ParticleSpace::Local, glm::vec3(5, 0, 0)},
                                           SpaceCase{ParticleSpace::World, glm::vec3(0, 0, 1)}));

TEST_F(ParticleMotion, LocalParticlesKeepTheirOffsetAndTurnWithTheObject) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 1;
    p.startSpeed = {1.0f, 1.0f};
    p.shape.angle = 0.0f;
  });
  s.Play();
  s.Simulate(1.0f);  // one unit along local +z
  s.transform().SetPosition({0, 0, 0});
  s.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // A step of zero seconds brings the world values up to date with the turned object without
  // moving the particle further along its path.
  s.Simulate(0.0f);
  EXPECT_NEAR(glm::distance(s.particles()[0].position, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.particles()[0].velocity, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// The over-life values multiply the start values. At 0.5 s of a 2 s life a quarter has passed:
// size 0.4 * 0.75 = 0.3, red 1 * 0.75, green 0.5 * 1. At 1.5 s the factor is 0.25, giving size
// 0.1.
TEST_F(ParticleMotion, SizeAndColourBlendOverTheLife) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 1;
    p.startLifetime = {2.0f, 2.0f};
    p.startSize = {0.4f, 0.4f};
    p.sizeOverLifeStart = 1.0f;
    p.sizeOverLifeEnd = 0.0f;
    p.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    p.colorOverLifeStart = {1, 1, 1, 1};
    p.colorOverLifeEnd = {0, 1, 1, 0};
  });
  s.Play();
  s.Simulate(0.5f);
  const Particle& p = s.particles()[0];
  EXPECT_NEAR(p.size, 0.3f, 1e-5f);
  EXPECT_NEAR(p.color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
  s.Simulate(1.0f);
  EXPECT_NEAR(s.particles()[0].size, 0.1f, 1e-5f);
  EXPECT_NEAR(s.particles()[0].color.a, 0.25f, 1e-5f);
}

class ParticleMaterialColors : public ParticleTest {
 protected:
  const glm::vec4 RED{1, 0, 0, 1};
  const glm::vec4 BLUE{0, 0, 1, 1};
  const glm::vec4 GREEN{0, 1, 0, 1};
  const glm::vec4 GREY{0.5f, 0.5f, 0.5f, 1};

  std::shared_ptr<Material> MakeMaterial(bool withBack = true) {
    auto m = std::make_shared<Material>(std::make_shared<Shader>("Particle"), "Steam");
    m->SetColor("_Color", RED);
    if (withBack) m->SetColor("_ColorBack", BLUE);
    return m;
  }
  // The start colour is grey, which neither material colour matches, so a fallback can be told
  // apart by counting.
  ParticleSystem& MakeColored(std::shared_ptr<Material> m) {
    return Make([&](ParticleSystem& p) {
      p.burstCount = 200;
      p.maxParticles = 200;
      p.startColor = GREY;
      p.useMaterialColors = true;
      p.material = m;
    });
  }
  // All four channels must match, so the counts rely on the default colours over life leaving the
  // colour unchanged.
  int CountOf(const ParticleSystem& s, glm::vec4 color) {
    int n = 0;
    for (const Particle& p : s.particles()) n += glm::distance(p.color, color) < 1e-5f ? 1 : 0;
    return n;
  }
};

// The sum of 200 shows that no particle gets a mixture. An even choice would give about 100 of
// each, so 60 leaves ample room for chance.
TEST_F(ParticleMaterialColors, EachParticleTakesTheFrontOrTheBackColour) {
  ParticleSystem& s = MakeColored(MakeMaterial());
  s.Play();
  Step();
  int red = CountOf(s, RED), blue = CountOf(s, BLUE);
  EXPECT_EQ(red + blue, 200);
  EXPECT_GT(red, 60);
  EXPECT_GT(blue, 60);
}

TEST_F(ParticleMaterialColors, RecolouringTheMaterialRecoloursTheLiveParticles) {
  auto material = MakeMaterial();
  ParticleSystem& s = MakeColored(material);
  s.Play();
  Step();
  // Counted before the change: each particle keeps its side, so the blue ones stay as they are and
  // exactly the others turn green.
  int blue = CountOf(s, BLUE);
  material->SetColor("_Color", GREEN);
  Step();
  EXPECT_EQ(CountOf(s, GREEN), 200 - blue);
  EXPECT_EQ(CountOf(s, BLUE), blue);
}

// Only the particles on the back side turn grey, and a missing colour is not logged as an error.
TEST_F(ParticleMaterialColors, AColourTheMaterialLacksFallsBackToTheStartColour) {
  ParticleSystem& s = MakeColored(MakeMaterial(false));
  s.Play();
  Step();
  EXPECT_EQ(CountOf(s, RED) + CountOf(s, GREY), 200);
  EXPECT_GT(CountOf(s, GREY), 60);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ParticleMaterialColors, NoMaterialAtAllIsAnErrorLineOnceAndTheStartColour) {
  ParticleSystem& s = MakeColored(nullptr);
  s.Play();
  Step();
  // The second Play() meets the same missing material, yet the log must still hold a single line.
  // The burst fills the pool, so the total cannot exceed 200.
  s.Stop();
  s.Play();
  Step();
  EXPECT_EQ(CountOf(s, GREY), 200);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(Contains(log.Errors()[0], "'Fx' takes its colours from a material but has none"))
      << log.Errors()[0];
}

TEST_F(ParticleMaterialColors, WithoutTheFlagTheMaterialColoursAreIgnored) {
  ParticleSystem& s = Make([&](ParticleSystem& p) {
    p.burstCount = 20;
    p.startColor = GREY;
    p.material = MakeMaterial();
  });
  s.Play();
  Step();
  EXPECT_EQ(CountOf(s, GREY), 20);
}

}  // namespace
}  // namespace engine::particles::testing
