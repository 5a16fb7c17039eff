// Scene ray casts: the nearest of several colliders, ray length, layer masks and the
// ignore-ray-cast layer, which colliders take part, the hit's object and tag, and the
// collider as authored content.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/core/AuthoredData.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using Scene = PhysicsTest;

const Ray FORWARD{{0.1f, 0.2f, 0.0f}, {0, 0, 1}};

TEST_F(Scene, NearestOfSeveralCollidersWhateverTheirOrder) {
  // Boxes at z = 9, 3 and 6 (fronts at 8.5, 2.5, 5.5), created far to near.
  MeshCollider& far = AddCollider("Far", MakeBox(), {0, 0, 9});
  MeshCollider& near = AddCollider("Near", MakeBox(), {0, 0, 3});
  MeshCollider& middle = AddCollider("Middle", MakeBox(), {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit));
  EXPECT_EQ(hit.collider, &near);
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);

  std::vector<RaycastHit> all;
  ASSERT_EQ(PhysicsScene::RaycastAll(engine, FORWARD, all), 3);
  EXPECT_EQ(all[0].collider, &near);
  EXPECT_EQ(all[1].collider, &middle);
  EXPECT_EQ(all[2].collider, &far);
  EXPECT_FLOAT_EQ(all[2].distance, 8.5f);                              // each collider's own nearest face
  ASSERT_EQ(PhysicsScene::RaycastAll(engine, FORWARD, all, 6.0f), 2);  // refilled, not appended
}

TEST_F(Scene, TwoCollidersAtTheSameDistanceGiveTheOneEnabledFirst) {
  MeshCollider& first = AddCollider("First", MakeBox(), {0, 0, 3});
  AddCollider("Second", MakeBox(), {0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit));
  EXPECT_EQ(hit.collider, &first);
}

// Colliders are cast nearest box first, and a box that begins past the nearest hit ends the
// search: the order must never change which hit wins. Here the second collider's box begins
// nearer (a stray triangle off the ray), yet both are hit at one distance.
TEST_F(Scene, SameDistanceGoesToTheOneEnabledFirstWhicheverBoxBeginsNearer) {
  MeshCollider& first = AddCollider("First", MakeQuad(), {0, 0, 3});
  auto nearerBox = MakeQuad();
  for (glm::vec3 corner : {glm::vec3(5, 5, -2), glm::vec3(5, 5.1f, -2), glm::vec3(5.1f, 5, -2)}) {
    nearerBox->indices.push_back(static_cast<std::uint32_t>(nearerBox->vertices.size()));
    nearerBox->vertices.push_back(corner);
  }
  nearerBox->MarkChanged();
  MeshCollider& second = AddCollider("Second", nearerBox, {0, 0, 3});
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit));
  EXPECT_EQ(hit.collider, &first);
  EXPECT_FLOAT_EQ(hit.distance, 3.0f);
  second.gameObject().SetActive(false);
  first.SetEnabled(false);
  EXPECT_FALSE(PhysicsScene::Raycast(engine, FORWARD, hit));
}

// Many overlapping colliders, moved, turned and scaled, more than a query takes in one batch:
// the scene's nearest hit is the nearest of each collider cast alone (ties to the one enabled
// first), whatever order their boxes come in.
TEST_F(Scene, NearestOfManyCollidersIsTheNearestOfEachCastAlone) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<MeshCollider*> colliders;
  for (int i = 0; i < 40; ++i) {
    std::shared_ptr<Mesh> mesh = i % 3 == 0   ? MakeSphere(0.6f, 6, 8)
                                 : i % 3 == 1 ? MakeBox()
                                              : MakeSoup(rng, 30);
    glm::quat turn = glm::angleAxis(unit(rng) * 3.0f, glm::normalize(glm::vec3(unit(rng), unit(rng), 1.0f)));
    glm::vec3 scale{1.0f + 0.5f * unit(rng), 1.0f + 0.5f * unit(rng), 1.0f + 0.5f * unit(rng)};
    colliders.push_back(&AddCollider("C" + std::to_string(i), mesh,
                                     glm::vec3(unit(rng), unit(rng), unit(rng)) * 3.0f, turn, scale));
  }
  const Mesh& aim = *colliders[1]->sharedMesh;
  int hits = 0;
  for (int r = 0; r < 400; ++r) {
    Ray ray = RandomRay(rng, aim);
    ray.origin *= 2.5f;
    const float maxDistance = r % 4 == 0 ? 6.0f : PhysicsScene::UNLIMITED;
    RaycastHit expected;
    bool any = false;
    for (MeshCollider* collider : colliders) {
      RaycastHit alone;
      if (!RaycastCollider(*collider, ray, alone, maxDistance)) continue;
      if (any && !(alone.distance < expected.distance)) continue;
      expected = alone;
      any = true;
    }
    RaycastHit hit;
    ASSERT_EQ(PhysicsScene::Raycast(engine, ray, hit, maxDistance), any) << "ray " << r;
    if (!any) continue;
    ++hits;
    EXPECT_EQ(hit.collider, expected.collider) << "ray " << r;
    EXPECT_EQ(hit.distance, expected.distance) << "ray " << r;
    EXPECT_EQ(hit.triangleIndex, expected.triangleIndex) << "ray " << r;
    std::vector<RaycastHit> all;
    ASSERT_GE(PhysicsScene::RaycastAll(engine, ray, all, maxDistance), 1);
    EXPECT_EQ(all[0].distance, hit.distance);
  }
  EXPECT_GT(hits, 200);  // the comparison was made on hits, not only on misses
}

// What a scene cast keeps from one ray to the next must follow every change that moves no
// transform: a mesh edited in place or swapped, a layer changed, a collider added or disabled.
TEST_F(Scene, CastsFollowMeshLayerAndListingChangesBetweenRays) {
  MeshCollider& box = AddCollider("Box", MakeBox(), {0, 0, 3});
  MeshCollider* nearer = nullptr;
  struct Change {
    const char* what;
    std::function<void()> apply;
    float distance;  // negative: nothing hit
  };
  const Change changes[] = {
      {"nothing", [] {}, 2.5f},
      {"the mesh grows in place",
       [&] {
         for (glm::vec3& v : box.sharedMesh->vertices) v *= 2.0f;
         box.sharedMesh->MarkChanged();
       },
       2.0f},
      {"the object moves to the ignore-raycast layer",
       [&] { box.gameObject().SetLayer(PhysicsScene::IGNORE_RAYCAST_LAYER); }, -1.0f},
      {"and back", [&] { box.gameObject().SetLayer(0); }, 2.0f},
      {"the mesh is taken away", [&] { box.sharedMesh = nullptr; }, -1.0f},
      {"a mesh is given again", [&] { box.sharedMesh = MakeBox(); }, 2.5f},
      {"a nearer collider is added",
       [&] {
         nearer = &AddCollider("Nearer", MakeBox(), {0, 0, 1});
       },
       0.5f},
      {"the nearer one is disabled", [&] { nearer->SetEnabled(false); }, 2.5f},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    for (int again = 0; again < 2; ++again) {
      RaycastHit hit;
      ASSERT_EQ(PhysicsScene::Raycast(engine, FORWARD, hit), change.distance >= 0.0f);
      if (change.distance >= 0.0f) {
        EXPECT_NEAR(hit.distance, change.distance, 1e-5f);
      }
    }
  }
}

// Colliders are passed over by their world boxes, kept per world matrix: a collider must be
// hit where it is after it, its parent or its mesh moved, and the box must never clip a hit.
TEST_F(Scene, CollidersAreHitWhereTheyAreNowAndTheirBoxesClipNoHit) {
  GameObject& holder = engine.CreateObject("Holder");
  MeshCollider& box = AddCollider("Box", MakeBox(), {0, 0, 3});
  box.transform().SetParent(&holder.transform(), false);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  struct Move {
    const char* what;
    std::function<void()> apply;
    bool hits;
    float distance;
    float maxDistance = PhysicsScene::UNLIMITED;
  };
  const Move moves[] = {
      {"the parent moves back",
       [&] {
         holder.transform().SetPosition({0, 0, 2});
       },
       true, 4.5f},
      {"the parent moves aside",
       [&] {
         holder.transform().SetPosition({5, 0, 0});
       },
       false, 0},
      {"the collider moves back under it",
       [&] {
         box.transform().SetLocalPosition({-5, 0, 1});
       },
       true, 0.5f},
      {"the parent grows", [&] { holder.transform().SetLocalScale(glm::vec3(2.0f)); }, false, 0},
      {"the collider comes back",
       [&] {
         box.transform().SetLocalPosition({-2.5f, 0, 2});
       },
       true, 3.0f},
      // Seen only within 2.5, short of where the old mesh's box begins.
      {"the mesh is replaced by a larger one", [&] { box.sharedMesh = MakeBox(glm::vec3(1.0f)); }, true, 2.0f,
       2.5f},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    move.apply();
    EXPECT_EQ(PhysicsScene::Raycast(engine, FORWARD, hit, move.maxDistance), move.hits);
    if (move.hits) {
      EXPECT_NEAR(hit.distance, move.distance, 1e-5f);
    }
  }

  // Rays grazing a turned, stretched box at its silhouette: the scene sees what the
  // collider's own brute-force loop sees.
  holder.transform().SetLocalScale({1.0f, 3.0f, 0.5f});
  holder.transform().SetLocalEulerAngles({20.0f, 35.0f, 10.0f});
  holder.transform().SetPosition({0.0f, 0.0f, 0.0f});
  box.transform().SetLocalPosition({0, 0, 0});
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> spread(-2.0f, 2.0f);
  int hits = 0;
  for (int i = 0; i < 4000; ++i) {
    Ray ray{{spread(rng), spread(rng), -10.0f},
            glm::normalize(glm::vec3(spread(rng) * 0.1f, spread(rng) * 0.1f, 1.0f))};
    RaycastHit scene, reference;
    bool hitScene = PhysicsScene::Raycast(engine, ray, scene);
    ASSERT_EQ(hitScene, RaycastColliderBruteForce(box, ray, reference)) << "ray " << i;
    if (hitScene) ++hits;
  }
  EXPECT_GT(hits, 400);
}

TEST_F(Scene, MaxDistanceBoundsTheRay) {
  AddCollider("Box", MakeBox(), {0, 0, 3});
  struct Case {
    float maxDistance;
    bool hits;
  };
  for (Case c : {Case{PhysicsScene::UNLIMITED, true}, Case{2.5f, true}, Case{2.4999f, false},
                 Case{0.0f, false}, Case{-1.0f, false}, Case{std::nanf(""), false}}) {
    SCOPED_TRACE(c.maxDistance);
    RaycastHit hit;
    EXPECT_EQ(PhysicsScene::Raycast(engine, FORWARD, hit, c.maxDistance), c.hits);
  }
  // The bound is in world units, whatever the ray's direction length.
  RaycastHit hit;
  EXPECT_FALSE(PhysicsScene::Raycast(engine, {FORWARD.origin, {0, 0, 10}}, hit, 2.0f));
  ASSERT_TRUE(PhysicsScene::Raycast(engine, {FORWARD.origin, {0, 0, 10}}, hit, 3.0f));
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
}

TEST_F(Scene, LayerMaskSelectsLayersAndTheDefaultSkipsIgnoreRaycast) {
  MeshCollider& near = AddCollider("Near", MakeBox(), {0, 0, 3});
  MeshCollider& far = AddCollider("Far", MakeBox(), {0, 0, 6});
  near.gameObject().SetLayer(PhysicsScene::IGNORE_RAYCAST_LAYER);
  far.gameObject().SetLayer(5);
  struct Case {
    const char* what;
    int mask;
    MeshCollider* expected;
  };
  const Case cases[] = {
      {"default", PhysicsScene::DEFAULT_RAYCAST_LAYERS, &far},
      {"every layer", PhysicsScene::ALL_LAYERS, &near},
      {"only layer 5", 1 << 5, &far},
      {"only layer 2", 1 << PhysicsScene::IGNORE_RAYCAST_LAYER, &near},
      {"only layer 0", 1, nullptr},
      {"nothing", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    EXPECT_EQ(PhysicsScene::Raycast(engine, FORWARD, hit, PhysicsScene::UNLIMITED, c.mask),
              c.expected != nullptr);
    EXPECT_EQ(hit.collider, c.expected);
  }
  // Layer 31 is the sign bit of the mask; layers outside 0..31 match no mask.
  far.gameObject().SetLayer(31);
  RaycastHit hit;
  EXPECT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit, PhysicsScene::UNLIMITED, 1 << 31));
  for (int layer : {-1, 32, 1000}) {
    far.gameObject().SetLayer(layer);
    EXPECT_FALSE(PhysicsScene::Raycast(engine, FORWARD, hit, PhysicsScene::UNLIMITED, ~(1 << 2)));
  }
}

TEST_F(Scene, OnlyEnabledCollidersOnActiveObjectsOfThisEngineTakePart) {
  MeshCollider& near = AddCollider("Near", MakeBox(), {0, 0, 3});
  MeshCollider& far = AddCollider("Far", MakeBox(), {0, 0, 6});
  GameObject& parent = engine.CreateObject("Parent");
  near.transform().SetParent(&parent.transform());
  Engine other("/nonexistent-assets");
  GameObject& stranger = other.CreateObject("Stranger");
  stranger.AddComponent<MeshCollider>().sharedMesh = MakeBox();
  stranger.transform().SetPosition({0, 0, 1});

  auto nearest = [&]() -> MeshCollider* {
    RaycastHit hit;
    return PhysicsScene::Raycast(engine, FORWARD, hit) ? hit.collider : nullptr;
  };
  EXPECT_EQ(nearest(), &near);
  near.SetEnabled(false);
  EXPECT_EQ(nearest(), &far);
  near.SetEnabled(true);
  EXPECT_EQ(nearest(), &near);
  near.gameObject().SetActive(false);
  EXPECT_EQ(nearest(), &far);
  near.gameObject().SetActive(true);
  parent.SetActive(false);  // inactive through its parent
  EXPECT_EQ(nearest(), &far);
  parent.SetActive(true);
  EXPECT_EQ(nearest(), &near);
  engine.Destroy(parent);
  engine.Frame(1.0f / 60, {});
  EXPECT_EQ(nearest(), &far);
  engine.Destroy(far.gameObject());
  engine.Frame(1.0f / 60, {});
  EXPECT_EQ(nearest(), nullptr);

  RaycastHit hit;  // the other engine sees only its own
  ASSERT_TRUE(PhysicsScene::Raycast(other, FORWARD, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &stranger);
}

TEST_F(Scene, HitNamesTheColliderObjectAndItsTag) {
  MeshCollider& hat = AddCollider("Hat", MakeSphere(1.0f, 12, 12), {0, 0, 5});
  hat.gameObject().SetTag("Hat");
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject(), &hat.gameObject());
  EXPECT_EQ(hit.transform(), &hat.transform());
  EXPECT_EQ(hit.tag(), "Hat");
  EXPECT_TRUE(hit.CompareTag("Hat"));

  // A miss leaves the hit as it was; an empty hit has no object and no tag.
  RaycastHit untouched = hit;
  EXPECT_FALSE(PhysicsScene::Raycast(engine, {{0, 0, 0}, {0, 1, 0}}, hit));
  EXPECT_EQ(hit.collider, untouched.collider);
  RaycastHit empty;
  EXPECT_EQ(empty.gameObject(), nullptr);
  EXPECT_EQ(empty.tag(), "");
  EXPECT_FALSE(empty.CompareTag(""));
}

TEST_F(Scene, RaysWithoutADirectionOrOriginHitNothing) {
  AddCollider("Box", MakeBox(), {0, 0, 3});
  const float nan = std::nanf(""), inf = PhysicsScene::UNLIMITED;
  for (Ray ray : {Ray{{0, 0, 0}, {0, 0, 0}}, Ray{{0, 0, 0}, {0, nan, 1}}, Ray{{0, 0, 0}, {0, 0, inf}},
                  Ray{{nan, 0, 0}, {0, 0, 1}}, Ray{{0, -inf, 0}, {0, 0, 1}}}) {
    RaycastHit hit;
    EXPECT_FALSE(PhysicsScene::Raycast(engine, ray, hit));
  }
}

TEST_F(Scene, BackFacesCountOnlyWhenTheEngineSettingSaysSo) {
  // From inside a box every face is seen from behind.
  AddCollider("Room", MakeBox(glm::vec3(5.0f)));
  RaycastHit hit;
  EXPECT_FALSE(PhysicsScene::Raycast(engine, FORWARD, hit));
  PhysicsScene::SetQueriesHitBackfaces(true);
  ASSERT_TRUE(PhysicsScene::Raycast(engine, FORWARD, hit));
  EXPECT_FLOAT_EQ(hit.distance, 5.0f);
  EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, 1)), 0.0f, 1e-6f);  // the face's own normal
}

TEST_F(Scene, ColliderReadsItsMeshFromAuthoredContent) {
  RegisterPhysicsTypes(engine.types());
  auto hatMesh = MakeSphere(1.0f, 8, 8, "HatMesh");
  engine.resources().RegisterAssetLoader<Mesh>(
      "mesh", [hatMesh](const std::string& name, Resources&) -> std::shared_ptr<Mesh> {
        if (name != "HatMesh") throw ContentError("meshes/" + name + ": no such mesh");
        return hatMesh;
      });
  const ComponentType* type = engine.types().FindComponent("MeshCollider");
  ASSERT_NE(type, nullptr);
  GameObject& object = engine.CreateObject("Hat");
  object.transform().SetPosition({0, 0, 5});
  Component& component = object.AddComponent(type->create());
  ReadContext ctx("hat.json", &engine.resources());
  type->read(component, Json::parse(R"({"type": "MeshCollider", "mesh": "HatMesh"})"), ctx);
  auto* collider = dynamic_cast<MeshCollider*>(&component);
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->sharedMesh, hatMesh);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsScene::Raycast(engine, {{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, collider);

  EXPECT_THROW(type->read(component, Json::parse(R"({"meshes": "HatMesh"})"), ctx), ContentError);
}

}  // namespace
}  // namespace engine::testing
