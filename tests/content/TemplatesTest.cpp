// The hat and customer templates and the level list as the game loads them: every
// reference a creation step follows is filled and lands where the step needs it (bones in
// the steamer's skeleton, control points the brush can reach, decoration spots on the
// felt and turned to the camera), the renderer's bones match the mesh, and customers walk
// to the counter in front of the hat.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_access.hpp>

#include "content/meshes/MeshAssets.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/UiTypes.h"
#include "game/creation/CreationTypes.h"
#include "game/creation/data/LevelsData.h"
#include "game/creation/view/CharacterView.h"
#include "game/creation/view/HatView.h"

namespace content {
namespace {

using Game::View::HatView;

const glm::vec3 WORKSHOP{0.0f, 0.0f, 37.0f};                             // where the hat rests
// Works out to (0, 3.4, 31.4), so the camera sees the hat from its -Z side. Felt that faces it
// therefore has a normal with negative z.
const glm::vec3 CREATION_CAMERA = WORKSHOP + glm::vec3(0, 3.4f, -5.6f);  // the camera's creation view
constexpr float BRUSH_REACH = 0.4f;  // the painting step's reach for control points

// Decides from dot products whether p is nearest to a corner, an edge or the inside of the
// triangle, testing corners and edges before the face. For a (0,0,0), b (1,0,0), c (0,1,0) and p
// (0.5,-1,0), d1 is 0.5, d3 is -0.5 and vc is -1, so edge ab answers with a + ab * 0.5, which is
// (0.5,0,0).
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  // The edge from b to c: the two differences say how far p lies along it from either end, and
  // their ratio is the fraction of the way from b.
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Here p projects inside the face, and va, vb and vc are the unscaled weights of a, b and c. For
  // the triangle above and p (0.25,0.25,1) they are 0.5, 0.25 and 0.25, which gives (0.25,0.25,0).
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Starts at the largest float distance so that the first triangle compared replaces it.
struct SurfaceHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the triangle, world space
  float distance = std::numeric_limits<float>::max();
};

// The nearest point of the collider's mesh (in world space) to `p`.
SurfaceHit NearestOnCollider(const engine::MeshCollider& collider, glm::vec3 p) {
  const engine::Mesh& mesh = *collider.sharedMesh;
  glm::mat4 m = collider.gameObject().transform().localToWorldMatrix();
  SurfaceHit best;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    // Corners are moved to world space before measuring, so distances stay right when the hat is
    // turned or scaled, and the normal comes out in world space too.
    glm::vec3 a = m * glm::vec4(mesh.vertices[mesh.indices[t]], 1.0f);
    glm::vec3 b = m * glm::vec4(mesh.vertices[mesh.indices[t + 1]], 1.0f);
    glm::vec3 c = m * glm::vec4(mesh.vertices[mesh.indices[t + 2]], 1.0f);
    glm::vec3 q = ClosestOnTriangle(p, a, b, c);
    float d = glm::distance(p, q);
    // The normal follows the triangle's winding. On a tie the earlier triangle is kept, which
    // matters when the nearest point is on a shared edge: the normal is that of one of the faces,
    // not a blend.
    if (d < best.distance) best = {q, glm::normalize(glm::cross(b - a, c - a)), d};
  }
  return best;
}

// Strictly below: the object itself is ruled out by the second test, whatever IsChildOf answers
// for it.
bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
  return object.transform().IsChildOf(ancestor.transform()) && &object != &ancestor;
}

// Gives each test an engine of its own with the component types and asset loaders registered, so
// hats and customers from one test cannot get into another's raycasts or animation.
class Templates : public ::testing::Test {
 protected:
  // Runs before each test body, so types and loaders are in place before the first template is
  // loaded. The generated art is added as a fallback root beside the source assets.
  void SetUp() override {
    engine::anim::RegisterAnimTypes(engine.types());
    engine::RegisterRenderTypes(engine.types(), engine.resources());
    engine::RegisterPhysicsTypes(engine.types());
    engine::particles::RegisterParticleTypes(engine.types());
    engine::ui::RegisterUiTypes(engine.types());
    Game::RegisterCreationTypes(engine.types());
    if (!engine.resources().HasAssetLoader(typeid(engine::Texture)))
      engine::RegisterTextureLoader(engine.resources());
    RegisterMeshAssets(engine.resources());
    engine.resources().AddFallbackRoot(MILLINER_BINARY_DIR "/generated-assets");
  }
  // Throws instead of using a fatal assertion, because those return without a value and this
  // function has to return a reference. The test then fails with the template's name in the
  // message.
  HatView& MakeHat(const std::string& name) {
    engine::GameObject& object = engine.Instantiate(*engine.resources().LoadTemplate(name));
    HatView* view = object.GetComponent<HatView>();
    if (view == nullptr) throw std::runtime_error(name + " has no HatView on its root");
    return *view;
  }
  // Must stay above the two systems below: members are constructed in order of declaration and
  // destroyed in reverse, and both systems are built from this engine.
  engine::Engine engine{MILLINER_SOURCE_DIR "/assets"};
  engine::anim::AnimatorSystem animators{engine};
  engine::particles::ParticleSystems particleSystems{engine};
};

// The order matters: the level test compares these names with the level list index by index.
const char* const HATS[] = {"HatFedoraTemplate", "HatTopHatTemplate", "HatBowlerTemplate",
                            "HatCowboyTemplate", "HatBoaterTemplate", "HatWitchTemplate"};
const char* const CUSTOMERS[] = {"Customer1Template", "Customer2Template", "Customer3Template",
                                 "Customer4Template"};

// The number of decoration buttons on the game scene's decoration panel.
std::size_t PanelButtons() {
  // Reads the scene as plain JSON, without instantiating it. If no decoration panel is found the
  // result is 0, and the test that limits decorations to the number of buttons fails.
  std::ifstream in(MILLINER_SOURCE_DIR "/assets/scenes/Game.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (const nlohmann::json& object : scene["objects"])
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "DecorationHatStepView") return component["decorationImages"].size();
  return 0;
}

// Instantiates the hat and the customer of each level in list order, since rising prices can only
// be judged in sequence.
TEST_F(Templates, LevelsAreSixHatsOfTheirOwnWithRisingPricesAndFourCustomers) {
  auto& levels = engine.resources().Load<Game::Data::LevelsData>("LevelsData");
  ASSERT_EQ(levels.data.size(), std::size(HATS));
  std::set<std::string> meshes, customers;
  // Starting from zero means that the first hat's prices must be positive as well.
  Game::Data::TradeData previous{0, 0, 0.0f};
  for (std::size_t i = 0; i < levels.data.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(levels.data[i].hatView, nullptr);
    ASSERT_NE(levels.data[i].characterView, nullptr);
    EXPECT_EQ(levels.data[i].hatView->name(), HATS[i]);
    engine::GameObject& hat = engine.Instantiate(*levels.data[i].hatView);
    HatView* view = hat.GetComponent<HatView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->MeshRenderer(), nullptr);
    // insert reports false for a name already in the set, so two levels that share a hat mesh fail
    // here.
    EXPECT_TRUE(meshes.insert(view->MeshRenderer()->sharedMesh->name()).second) << "a shape of its own";
    EXPECT_NEAR(glm::distance(hat.transform().position(), WORKSHOP), 0.0f, 1e-4f);
    // Each later hat is worth more: both ends of its price range rise.
    const auto& trade = view->TradeData();
    EXPECT_GT(trade.minPrice, previous.minPrice);
    EXPECT_GT(trade.maxPrice, previous.maxPrice);
    previous = trade;
    // All the hats rest at the same spot, so this one is switched off before the next level's hat
    // appears there.
    hat.SetActive(false);

    customers.insert(levels.data[i].characterView->name());
    engine::GameObject& customer = engine.Instantiate(*levels.data[i].characterView);
    auto* character = customer.GetComponent<Game::View::CharacterView>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(character->rootAnimator, nullptr);
    ASSERT_NE(character->characterAnimator, nullptr);
    EXPECT_NE(character->rootAnimator, character->characterAnimator);
    EXPECT_NE(customer.GetComponentInChildren<engine::SkinnedMeshRenderer>(), nullptr);
  }
  // There are more levels than customers, so repeats are allowed; the set only has to end up with
  // every customer in it.
  EXPECT_EQ(customers.size(), std::size(CUSTOMERS)) << "every customer comes";
}

// Every trigger a step or the customer loop fires leads to a state with a clip, and every
// clip curve finds the object it animates in the template.
TEST_F(Templates, EveryTriggerHasAStateAndEveryCurveItsObject) {
  // Checks one animator. A fatal assertion in here leaves just this lambda, so the loops below go
  // on to the next template.
  auto check = [&](engine::anim::Animator& animator, std::initializer_list<const char*> triggers,
                   bool isOnce) {
    ASSERT_NE(animator.controller(), nullptr);
    const engine::anim::AnimatorController& controller = *animator.controller();
    for (const char* trigger : triggers) {
      SCOPED_TRACE(trigger);
      const engine::anim::AnimatorTransition* found = nullptr;
      // Looks among the transitions that can start from any state, since a trigger may be fired
      // whatever is playing.
      for (const auto& t : controller.anyStateTransitions)
        if (t.trigger == trigger) found = &t;
      ASSERT_NE(found, nullptr);
      const engine::anim::AnimatorState& state = controller.states[static_cast<std::size_t>(found->toState)];
      ASSERT_NE(state.clip, nullptr);
      EXPECT_GT(state.length(), 0.0f);
      // A looping clip has no lasting end to wait for, so states that code waits on must play
      // once.
      if (isOnce) {
        EXPECT_FALSE(state.isLooping()) << "the steps wait for normalised time 1";
      }
    }
    for (const auto& state : controller.states) {
      if (state.clip == nullptr) continue;
      // A curve's path is relative to the animator's object, and an empty path means that object
      // itself. A renamed child would otherwise stay still without any error.
      for (const engine::anim::ClipCurve& curve : state.clip->curves)
        EXPECT_NE(curve.path.empty() ? &animator.gameObject().transform()
                                     : animator.gameObject().transform().Find(curve.path),
                  nullptr)
            << state.name << ": " << curve.path;
    }
  };
  for (const char* name : HATS) {
    SCOPED_TRACE(name);
    HatView& view = MakeHat(name);
    check(*view.Animator(), {"Falling", "Bending", "Burning"}, true);
    view.gameObject().SetActive(false);
  }
  for (const char* name : CUSTOMERS) {
    SCOPED_TRACE(name);
    engine::GameObject& customer = engine.Instantiate(*engine.resources().LoadTemplate(name));
    auto* character = customer.GetComponent<Game::View::CharacterView>();
    ASSERT_NE(character, nullptr);
    check(*character->rootAnimator, {"Start", "Finish"}, true);
    // Looping is allowed for the body's clips, unlike those of the root animator above, which
    // moves the customer from place to place.
    check(*character->characterAnimator, {"Start", "Finish", "Nod", "Shake"}, false);
  }
}

TEST_F(Templates, CustomersWalkFromTheDoorToTheCounterAndOutAgain) {
  for (const char* name : CUSTOMERS) {
    SCOPED_TRACE(name);
    engine::GameObject& customer = engine.Instantiate(*engine.resources().LoadTemplate(name));
    auto* character = customer.GetComponent<Game::View::CharacterView>();
    ASSERT_NE(character, nullptr);
    // Runs whole frames of 0.05 s until the time is reached, so advance(0.1f) is two frames. Small
    // steps let transitions and clips progress as they would in play.
    auto advance = [&](float seconds) {
      for (float t = 0; t < seconds; t += 0.05f) engine.Frame(0.05f, {});
    };
    // The animators need a few frames to put the customer in its starting pose before its position
    // is read.
    advance(0.1f);
    glm::vec3 outside = customer.transform().position();
    EXPECT_LT(outside.x, -8.0f);  // at the door
    EXPECT_GT(outside.z, WORKSHOP.z + 10.0f);
    // Both animators need the trigger: the root one carries the customer through the room while
    // the other plays the body's movement. With one missing, it would slide or walk on the spot.
    character->characterAnimator->SetTrigger("Start");
    character->rootAnimator->SetTrigger("Start");
    advance(6.1f);
    glm::vec3 atCounter = customer.transform().position();
    EXPECT_NEAR(atCounter.x, 0.0f, 0.05f);
    EXPECT_NEAR(atCounter.y, -6.3f, 0.05f);              // on the floor
    EXPECT_NEAR(atCounter.z, WORKSHOP.z + 5.0f, 0.05f);  // behind the table, facing the camera
    EXPECT_EQ(character->characterAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle")
        << "waits at the counter";
    // A refusal shakes the head, a sale nods it, each back to waiting.
    engine::Transform* head = character->characterAnimator->gameObject().transform().Find("Spine/Head");
    ASSERT_NE(head, nullptr);
    for (const char* reaction : {"Shake", "Nod"}) {
      SCOPED_TRACE(reaction);
      character->characterAnimator->SetTrigger(reaction);
      // Keeps the largest angle over half a second, because the head swings back and a single
      // reading could catch it near the middle.
      float turned = 0.0f;
      for (int f = 0; f < 10; ++f) {
        engine.Frame(0.05f, {});
        glm::vec3 e = head->localEulerAngles();
        // Euler angles may be reported from 0 to 360, so 350 is read as -10. Without this a turn
        // of just -1 degree would look like 359 and pass the check below.
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        turned = std::max(turned, std::abs(signedAngle(std::string(reaction) == "Nod" ? e.x : e.y)));
      }
      EXPECT_GT(turned, 10.0f) << "degrees the head turns";
      advance(1.0f);
      EXPECT_EQ(character->characterAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    }
    character->characterAnimator->SetTrigger("Finish");
    character->rootAnimator->SetTrigger("Finish");
    advance(8.1f);
    EXPECT_LT(customer.transform().position().x, -8.0f);
    // The way out ends deeper than the way in is required to start: beyond z 52, against 47 at the
    // door.
    EXPECT_GT(customer.transform().position().z, WORKSHOP.z + 15.0f);
  }
}

TEST_F(Templates, HatViewsReferToTheirOwnHatAndMatchTheMesh) {
  for (const char* name : HATS) {
    SCOPED_TRACE(name);
    HatView& view = MakeHat(name);
    engine::GameObject* hat = view.HatObject();
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(IsBelow(*hat, view.gameObject()));
    ASSERT_NE(view.MeshCollider(), nullptr);
    ASSERT_NE(view.MeshRenderer(), nullptr);
    ASSERT_NE(view.Animator(), nullptr);
    EXPECT_NE(view.Animator()->controller(), nullptr);
    EXPECT_TRUE(view.MeshCollider()->gameObject().CompareTag("Hat"));
    EXPECT_EQ(view.MeshCollider()->sharedMesh, view.MeshRenderer()->sharedMesh);
    EXPECT_NE(view.ScrollSprite(), nullptr);
    EXPECT_NE(view.PaintingColor(), view.BurnColor());
    const auto& trade = view.TradeData();
    EXPECT_GE(trade.minPrice, 20);
    EXPECT_LT(trade.minPrice, trade.maxPrice);
    EXPECT_GT(trade.maxPercent, 0.0f);
    EXPECT_LT(trade.maxPercent, 1.0f);

    // Steaming: bones of this hat's skeleton, each bent in the template.
    ASSERT_FALSE(view.Bones().empty());
    for (engine::GameObject* bone : view.Bones()) {
      ASSERT_NE(bone, nullptr);
      EXPECT_TRUE(IsBelow(*bone, *hat)) << bone->name();
      // The three angles taken together must exceed one degree, otherwise the steaming step would
      // have nothing to straighten.
      EXPECT_GT(glm::length(bone->transform().localEulerAngles()), 1.0f) << bone->name();
    }

    // The renderer's bones in mesh-bone order: once straightened, each bone's place in the
    // hat matches the inverse of its bind pose.
    engine::SkinnedMeshRenderer& renderer = *view.MeshRenderer();
    const auto& bindPoses = renderer.sharedMesh->bindPoses;
    ASSERT_EQ(renderer.bones.size(), bindPoses.size());
    ASSERT_NE(renderer.rootBone, nullptr);
    EXPECT_EQ(renderer.rootBone, renderer.bones.front());
    // Bind poses describe the straightened hat, so the bones are turned back before any matrix is
    // read. GLM's quaternion constructor takes w first, which makes this the identity.
    for (engine::GameObject* bone : view.Bones()) bone->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    glm::mat4 toHat = hat->transform().worldToLocalMatrix();
    for (std::size_t i = 0; i < bindPoses.size(); ++i) {
      ASSERT_NE(renderer.bones[i], nullptr);
      EXPECT_TRUE(renderer.bones[i]->IsChildOf(hat->transform()));
      // Read from right to left: mesh to bone, bone to world, world to hat. A bone 0.5 above the
      // hat's origin has a bind pose that moves down by 0.5, the bone moves it up again, and the
      // product is the identity. Bones listed in the wrong order would leave an offset.
      glm::mat4 product = toHat * renderer.bones[i]->localToWorldMatrix() * bindPoses[i];
      for (int c = 0; c < 4; ++c)
        EXPECT_LT(glm::length(glm::column(product, c) - glm::column(glm::mat4(1.0f), c)), 1e-3f)
            << renderer.bones[i]->gameObject().name();
    }

    // Confetti: a burst that plays by itself, spawned above the hat.
    ASSERT_NE(view.ConfettiParticles(), nullptr);
    // The view holds a template, so a copy is created to look at its particle system.
    engine::GameObject& confetti = engine.Instantiate(*view.ConfettiParticles());
    auto* particles = confetti.GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->playOnAwake);
    EXPECT_GT(particles->burstCount, 0);
    ASSERT_NE(view.ConfettiPos(), nullptr);
    // The highest vertex in the mesh's own space is added to the hat's world height below, which
    // counts on the hat standing upright at its normal size.
    float top = 0;
    for (glm::vec3 v : renderer.sharedMesh->vertices) top = std::max(top, v.y);
    EXPECT_GT(view.ConfettiPos()->position().y, hat->transform().position().y + top);
  }
}

TEST_F(Templates, ControlPointsLieOnTheFeltWhereABrushHitCoversThem) {
  for (const char* name : HATS) {
    SCOPED_TRACE(name);
    HatView& view = MakeHat(name);
    const auto& points = view.ControlPoints();
    ASSERT_GE(points.size(), 5u);
    ASSERT_LE(points.size(), 8u);
    bool hasCrown = false, hasBrim = false, hasFront = false, hasBack = false;
    for (engine::GameObject* point : points) {
      ASSERT_NE(point, nullptr);
      EXPECT_TRUE(IsBelow(*point, *view.HatObject()));
      glm::vec3 p = point->transform().position();
      // The point may float slightly off the felt, but by less than 0.3, which stays under the
      // brush's reach of 0.4.
      SurfaceHit near = NearestOnCollider(*view.MeshCollider(), p);
      EXPECT_LT(near.distance, 0.3f) << point->name();
      // A brush coming down on the felt over the point, as the painting step casts it.
      engine::RaycastHit hit;
      // Starts 3 units out along the felt's normal and heads straight back. Should another part of
      // the hat be in the way, the ray stops there and the distance to the point grows past the
      // brush's reach.
      engine::Ray ray{near.point + near.normal * 3.0f, -near.normal};
      ASSERT_TRUE(engine::PhysicsScene::Raycast(engine, ray, hit)) << point->name();
      EXPECT_TRUE(hit.CompareTag("Hat"));
      EXPECT_LT(glm::distance(hit.point, p), BRUSH_REACH) << point->name();
      // Relative to the hat's resting place. A point at (0.2, 0.9, 36.5) becomes (0.2, 0.9, -0.5)
      // and counts for the crown and the back. Depths within 0.3 of the middle count for neither
      // front nor back.
      glm::vec3 local = point->transform().position() - WORKSHOP;
      (local.y > 0.3f ? hasCrown : hasBrim) = true;
      if (local.z > 0.3f) hasFront = true;
      if (local.z < -0.3f) hasBack = true;
    }
    // Together the points must cover both heights and both sides, so a hat cannot be finished by
    // painting one patch.
    EXPECT_TRUE(hasCrown && hasBrim && hasFront && hasBack);
    view.gameObject().SetActive(false);  // the next hat's rays meet only its own felt
  }
}

TEST_F(Templates, DecorationsWaitHiddenOnTheFeltAndTurnTowardsTheCamera) {
  for (const char* name : HATS) {
    SCOPED_TRACE(name);
    HatView& view = MakeHat(name);
    const auto& decorations = view.DecorationsDatas();
    ASSERT_GE(decorations.size(), 2u);
    // The smaller of four and the number of panel buttons is the limit, since a decoration without
    // a button could never be picked.
    ASSERT_LE(decorations.size(), std::min<std::size_t>(4, PanelButtons())) << "a button for each";
    for (const auto& d : decorations) {
      ASSERT_NE(d.parent, nullptr);
      ASSERT_NE(d.decorationObject, nullptr);
      ASSERT_NE(d.decorationRenderer, nullptr);
      ASSERT_NE(d.decorationSprite, nullptr);
      SCOPED_TRACE(d.decorationObject->name());
      // The parent is what hides the decoration. Its transforms can still be read below while it
      // is inactive.
      EXPECT_FALSE(d.parent->activeSelf());
      EXPECT_TRUE(IsBelow(*d.parent, *view.HatObject()));
      EXPECT_TRUE(d.decorationRenderer->gameObject().transform().IsChildOf(d.parent->transform()));
      ASSERT_NE(d.decorationRenderer->sharedMaterial(), nullptr);
      EXPECT_EQ(d.decorationRenderer->sharedMaterial()->shader()->name(), "Decoration");
      EXPECT_LT(d.startTransparency, d.finishTransparency);

      // The hat turned as the step turns it: the spot is on the felt and a drop on the
      // felt in front of it, seen from the creation camera, counts.
      view.HatObject()->transform().SetEulerAngles(d.decorationAngle);
      glm::vec3 spot = d.decorationObject->transform().position();
      EXPECT_LT(NearestOnCollider(*view.MeshCollider(), spot).distance, 0.5f);
      engine::RaycastHit hit;
      // Aims from the camera through the spot and takes the first thing hit. If the brim or the
      // crown covers the spot, the hit lands nearer to the camera and the distance check below
      // fails.
      engine::Ray ray{CREATION_CAMERA, glm::normalize(spot - CREATION_CAMERA)};
      ASSERT_TRUE(engine::PhysicsScene::Raycast(engine, ray, hit));
      EXPECT_TRUE(hit.CompareTag("Hat"));
      // Well inside the step's reach of 2: not hidden behind the brim or the crown.
      EXPECT_LT(glm::distance(hit.point, spot), 0.3f);
      // A unit normal with z below -0.3 is within about 72 degrees of facing -Z, which rules out
      // felt seen almost edge-on.
      EXPECT_LT(hit.normal.z, -0.3f);  // the felt there faces the camera
    }
    view.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace content
