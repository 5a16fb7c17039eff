// The per-engine ParticleSystems: when systems simulate (enabled, active, the frame's
// scaled time, late in the frame), default seeds and reproducible runs, its lifetime
// against the engine's, and reading systems from authored content.
#include "ParticleTestSupport.h"

#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace engine::particles::testing {
namespace {

// Runs whole engine frames through Step, so that the engine's ParticleSystems, not the test,
// advances the systems. Enabling a system puts it in that object's list, and disabling or
// deactivating it takes it out. MakeStream supplies endless random emission, and Fingerprint turns
// the pool into plain floats, so two runs can be compared exactly. The lifetime tests use a
// fixture of their own because they create and destroy the engine and its ParticleSystems in
// different orders. The content tests load templates from the assets folder, both a valid one and
// ones that must be rejected.
class ParticleSystemsTest : public ParticleTest {
 protected:
  ParticleSystem& MakeStream(std::uint32_t seed = 7) {
    return Make([&](ParticleSystem& p) {
      p.playOnAwake = true;
      p.looping = true;
      p.emissionRate = 30.0f;
      p.startLifetime = {0.5f, 1.5f};
      p.startSpeed = {1.0f, 3.0f};
      p.shape = {ParticleShapeType::Sphere, 25.0f, 1.0f, glm::vec3(1.0f)};
      // A seed of 0 asks for a default seed, which differs from system to system.
      p.seed = seed;
    });
  }
};

// Every particle of `s`, in pool order.
std::vector<float> Fingerprint(const ParticleSystem& s) {
  // Six floats per particle are compared exactly and in order, so a different particle count or
  // pool order also makes two fingerprints differ.
  std::vector<float> out;
  for (const Particle& p : s.particles())
    for (float v : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.lifetime, p.size})
      out.push_back(v);
  return out;
}

TEST_F(ParticleSystemsTest, AnInactiveOrDisabledSystemNeitherSimulatesNorIsListed) {
  ParticleSystem& s = MakeStream();
  Step(30);
  int count = s.particleCount();
  float time = s.time();
  ASSERT_GT(count, 0);
  EXPECT_EQ(systems.systemCount(), 1u);

  // The list must shrink at once, without a frame in between. The system still counts as emitting,
  // because deactivating suspends the run and does not stop it.
  s.gameObject().SetActive(false);
  EXPECT_EQ(systems.systemCount(), 0u);
  Step(60);
  EXPECT_EQ(s.particleCount(), count);
  EXPECT_EQ(s.time(), time);
  EXPECT_TRUE(s.isEmitting());

  s.gameObject().SetActive(true);
  s.SetEnabled(false);
  Step(60);
  EXPECT_EQ(s.time(), time);

  // Enabled again, it goes on where it stopped.
  s.SetEnabled(true);
  ASSERT_EQ(systems.systems().size(), 1u);
  EXPECT_EQ(systems.systems()[0], &s);
  Step(2);
  // Only the two new frames are added: the 120 frames spent inactive or disabled are not caught
  // up, and the run is not restarted although playOnAwake is set.
  EXPECT_NEAR(s.time(), time + 2.0f / 60, 1e-5f);
}

// The burst dies after 0.2 s and the cycle ends after 0.1 s, so the run is long over when the 30
// frames (0.5 s) have passed. Unlike a suspended run, an ended one begins again on waking, and the
// next frame emits the burst anew.
TEST_F(ParticleSystemsTest, PlayOnAwakeStartsAgainWhenReenabledAfterItEnded) {
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.playOnAwake = true;
    p.burstCount = 2;
    p.duration = 0.1f;
    p.startLifetime = {0.2f, 0.2f};
  });
  Step(30);
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  Step();
  EXPECT_EQ(s.particleCount(), 2);
}

TEST_F(ParticleSystemsTest, SimulatesAfterLateUpdateWithTheScaledFrameTime) {
  // Played from Update and moved in LateUpdate: this frame's particles already exist and
  // start where LateUpdate put the object.
  struct Driver : Component {
    ParticleSystem* system = nullptr;
    void Update() override { system->Play(); }
    void LateUpdate() override { transform().SetPosition({0, 3, 0}); }
  };
  ParticleSystem& s = Make([](ParticleSystem& p) {
    p.burstCount = 1;
    // In world space the particle keeps the place where it was emitted. Emitted before LateUpdate
    // it would stay at y = 0.
    p.simulationSpace = ParticleSpace::World;
  });
  s.gameObject().AddComponent<Driver>().system = &s;
  Step();
  ASSERT_EQ(s.particleCount(), 1);
  EXPECT_NEAR(s.particles()[0].position.y, 3.0f, 1e-5f);

  // 60 frames at half speed make 0.5 s, and 10 particles a second give 5. At time scale 0 another
  // 60 frames add none, and Quiet's life of 100 s means none die either.
  ParticleSystem& slow = Make([](ParticleSystem& p) { p.emissionRate = 10.0f; });
  slow.Play();
  engine.time().SetTimeScale(0.5f);
  Step(60);
  EXPECT_EQ(slow.particleCount(), 5);
  engine.time().SetTimeScale(0.0f);
  Step(60);
  EXPECT_EQ(slow.particleCount(), 5);
}

TEST_F(ParticleSystemsTest, ASeedReproducesItsParticlesAndAnotherSeedDoesNot) {
  ParticleSystem& a = MakeStream(11);
  ParticleSystem& b = MakeStream(11);
  ParticleSystem& c = MakeStream(12);
  // 45 frames are 0.75 s, about 22 particles at 30 a second. Some may already have died, as lives
  // start at 0.5 s, hence the modest bound below.
  Step(45);
  ASSERT_GT(a.particleCount(), 10);
  EXPECT_EQ(Fingerprint(a), Fingerprint(b));
  EXPECT_NE(Fingerprint(a), Fingerprint(c));

  // Restarting the sequence replays it.
  a.Clear();
  b.Clear();
  // Both systems are cleared and reseeded at the same point of their runs, so what they emit next
  // depends on the new seed alone.
  a.SetSeed(99);
  b.SetSeed(99);
  Step(10);
  EXPECT_EQ(Fingerprint(a), Fingerprint(b));
}

TEST_F(ParticleSystemsTest, DefaultSeedsDifferWithinARunAndRepeatAcrossRuns) {
  ParticleSystem& first = MakeStream(0);
  ParticleSystem& second = MakeStream(0);
  Step(30);
  EXPECT_NE(Fingerprint(first), Fingerprint(second));

  // A second run of the same content: its own engine, the same systems in the same order.
  Engine other(ParticleAssets());
  // Must exist before the systems wake, since a system enabled on an engine without one stands
  // still.
  ParticleSystems otherSystems(other);
  std::vector<ParticleSystem*> replay;
  for (int i = 0; i < 2; ++i) {
    GameObject& object = other.CreateObject("Fx");
    // Inactive while the fields are filled in, as Make does, so the system wakes with its final
    // settings.
    object.SetActive(false);
    auto& s = object.AddComponent<ParticleSystem>();
    // These values must mirror MakeStream. Quiet is not called here, so the match also relies on
    // the component's defaults agreeing with it where it matters: playing on awake, no burst, a
    // size of 1 and the default seed.
    s.looping = true;
    s.emissionRate = 30.0f;
    s.startLifetime = {0.5f, 1.5f};
    s.startSpeed = {1.0f, 3.0f};
    s.shape = {ParticleShapeType::Sphere, 25.0f, 1.0f, glm::vec3(1.0f)};
    object.SetActive(true);
    replay.push_back(&s);
  }
  for (int i = 0; i < 30; ++i) other.Frame(1.0f / 60, {});
  EXPECT_EQ(Fingerprint(*replay[0]), Fingerprint(first));
  EXPECT_EQ(Fingerprint(*replay[1]), Fingerprint(second));
}

// Does not derive from ParticleTest, whose engine already has a ParticleSystems for the whole
// test. Here each test decides when either of them comes and goes.
class ParticleSystemsLifetime : public ::testing::Test {
 protected:
  ParticleSystemsLifetime() { Log::SetEchoToStderr(false); }
  ~ParticleSystemsLifetime() override { Log::SetEchoToStderr(true); }
  static ParticleSystem& MakeBurst(Engine& engine) {
    GameObject& object = engine.CreateObject("Puff");
    object.SetActive(false);
    auto& s = object.AddComponent<ParticleSystem>();
    Quiet(s);
    s.burstCount = 3;
    s.playOnAwake = true;
    object.SetActive(true);
    return s;
  }
  LogCapture log;
};

TEST_F(ParticleSystemsLifetime, OnlyOnePerEngine) {
  Engine engine(ParticleAssets());
  ParticleSystems systems(engine);
  // The failed attempt must leave the first one registered, which the lookup below confirms.
  EXPECT_THROW(ParticleSystems second(engine), std::logic_error);
  EXPECT_EQ(ParticleSystems::Of(engine), &systems);
}

TEST_F(ParticleSystemsLifetime, ASystemWithoutOneSaysSoOnceAndStandsStill) {
  Engine engine(ParticleAssets());
  ParticleSystem& s = MakeBurst(engine);
  // Waking the system a second time gives it another chance to complain, and the log must still
  // hold one line.
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  engine.Frame(0.1f, {});
  EXPECT_EQ(s.particleCount(), 0);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(Contains(log.Errors()[0], "'Puff': the engine has no ParticleSystems")) << log.Errors()[0];
}

TEST_F(ParticleSystemsLifetime, MayGoBeforeOrAfterItsEngine) {
  {
    Engine engine(ParticleAssets());
    auto systems = std::make_unique<ParticleSystems>(engine);
    ParticleSystem& s = MakeBurst(engine);
    // Destroyed while a playing system is still attached and before any frame has run, so the
    // burst of 3 never appears. The frame that follows must cope without it, and without logging
    // an error.
    systems.reset();
    engine.Frame(0.1f, {});
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_EQ(ParticleSystems::Of(engine), nullptr);
  }
  // Declared outside the inner block so that it outlives the engine.
  std::unique_ptr<ParticleSystems> survivor;
  {
    Engine engine(ParticleAssets());
    survivor = std::make_unique<ParticleSystems>(engine);
    MakeBurst(engine);
    engine.Frame(0.1f, {});
    // Shutting down empties the list while the engine still exists. The later reset() then runs
    // with the engine gone.
    engine.Shutdown();
    EXPECT_EQ(survivor->systemCount(), 0u);
  }
  survivor.reset();
  EXPECT_TRUE(log.Errors().empty());
}

class ParticleContent : public ParticleTest {};

TEST_F(ParticleContent, ATemplateAuthorsEveryFieldAndTheMaterialByName) {
  GameObject& confetti = engine.Instantiate(*engine.resources().LoadTemplate("Confetti"));
  auto* s = confetti.GetComponent<ParticleSystem>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->looping);
  EXPECT_FLOAT_EQ(s->duration, 1.5f);
  EXPECT_EQ(s->burstCount, 40);
  EXPECT_EQ(s->maxParticles, 64);
  EXPECT_FLOAT_EQ(s->startLifetime.max, 3.0f);
  EXPECT_FLOAT_EQ(s->startSpeed.min, 1.0f);
  EXPECT_FLOAT_EQ(s->sizeOverLifeEnd, 0.5f);
  EXPECT_FLOAT_EQ(s->colorOverLifeEnd.a, 0.0f);
  EXPECT_FLOAT_EQ(s->gravityModifier, 0.5f);
  EXPECT_EQ(s->shape.type, ParticleShapeType::Sphere);
  EXPECT_FLOAT_EQ(s->shape.radius, 0.25f);
  EXPECT_EQ(s->simulationSpace, ParticleSpace::World);
  EXPECT_TRUE(s->blendAdditive);
  EXPECT_EQ(s->seed, 42u);
  ASSERT_NE(s->material, nullptr);
  // The file gives the material by name only. Reading a colour from it shows that the name was
  // resolved to a loaded material.
  EXPECT_EQ(s->material->GetColor("_ColorBack"), glm::vec4(0, 0, 1, 1));

  // It plays on awake: one frame later the burst is out, around the object, in the
  // material's colours.
  EXPECT_TRUE(s->isPlaying());
  Step();
  ASSERT_EQ(s->particleCount(), 40);
  for (const Particle& p : s->particles()) {
    // The limit is the shape's radius plus one frame of travel at 4 units a second: 0.25 + 0.067,
    // about 0.317 from the object at (0, 2, 0).
    EXPECT_LT(glm::distance(p.position, glm::vec3(0, 2, 0)), 0.25f + 4.0f / 60 + 1e-4f);
    EXPECT_TRUE(p.color.r == 1.0f || p.color.b == 1.0f);
  }
  EXPECT_TRUE(log.Errors().empty());
}

// The resource name serves three purposes: the template to load, the JSON file expected in the
// message and the name of the test case. It must therefore hold only letters, digits and
// underscores.
struct BadContent {
  const char* resource;
  const char* message;  // expected after "<file>: "
};

class ParticleContentErrors : public ParticleTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ParticleContentErrors, NameTheFileAndTheField) {
  const BadContent& c = GetParam();
  std::string text;
  try {
    // Loading and instantiating share the try block, so the error may come from either step.
    engine.Instantiate(*engine.resources().LoadTemplate(c.resource));
    FAIL() << c.resource << " was accepted";
  } catch (const ContentError& e) {
    text = e.what();
  }
  std::string file = ParticleAssets() + "/resources/" + c.resource + ".json";
  // The path prefix requires the faulty component to be the first one on the first object of its
  // file. The text is searched, not compared whole, so a case may give just the start of its
  // message, as BadMaterial does with the field name.
  EXPECT_TRUE(Contains(text, file + ": objects[0].components[0]." + c.message)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ParticleContentErrors,
    ::testing::Values(BadContent{"BadDuration", "duration: must be a positive number of seconds"},
                      BadContent{"BadLifetime", "startLifetime: min must not exceed max"},
                      BadContent{"BadPool", "maxParticles: must be between 0 and 100000"},
                      BadContent{"BadShapeType", "shape.type: must be 0 (cone), 1 (sphere) or 2 (box)"},
                      BadContent{"BadConeAngle", "shape.angle: must be between 0 and 90 degrees"},
                      BadContent{"BadSpace", "simulationSpace: must be 0 (local) or 1 (world)"},
                      BadContent{"BadRate", "emissionRate: must not be negative"},
                      BadContent{"BadMaterial", "material"}),
    [](const ::testing::TestParamInfo<BadContent>& param) { return std::string(param.param.resource); });

}  // namespace
}  // namespace engine::particles::testing
