// Authored content around the meshes: every material, clip and controller loads through
// Resources as the game registers them, the hats' bending clips drive bones that exist in
// the generated skeletons towards their formed pose, and the controllers take the
// triggers the creation steps and the customer loop fire.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/meshes/HatGenerator.h"
#include "content/meshes/MeshAssets.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureLoader.h"

namespace content {
namespace {

// Each test gets a new engine over the source assets, with loaders registered before anything is
// loaded. The generated assets in the build folder are a fallback root, so authored files can
// refer to art and meshes that the build makes.
class ContentAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::anim::RegisterAnimTypes(engine.types());
    engine::RegisterRenderTypes(engine.types(), engine.resources());
    // Registers the texture loader only if no loader for textures is there yet.
    if (!engine.resources().HasAssetLoader(typeid(engine::Texture)))
      engine::RegisterTextureLoader(engine.resources());
    RegisterMeshAssets(engine.resources());
    engine.resources().AddFallbackRoot(MILLINER_BINARY_DIR "/generated-assets");
  }
  // Lists the names of the .json files directly in an asset folder, without extension, as the
  // loaders take them: HatFedoraBendingClip.json gives HatFedoraBendingClip. The filter matches
  // anywhere in the name, and its default lets every name through. The order is whatever the file
  // system returns, so callers must not depend on it.
  static std::vector<std::string> Names(const char* folder, const char* mustContain = "") {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MILLINER_SOURCE_DIR "/assets/") + folder)) {
      std::string stem = entry.path().stem().string();
      if (entry.path().extension() == ".json" && stem.find(mustContain) != std::string::npos)
        names.push_back(stem);
    }
    return names;
  }
  engine::Engine engine{MILLINER_SOURCE_DIR "/assets"};
};

TEST_F(ContentAssets, EveryMaterialLoadsWithItsShaderAndTextures) {
  std::vector<std::string> names = Names("materials");
  // Guards against a wrong or empty folder, with which the loop would check nothing and pass.
  ASSERT_GE(names.size(), 30u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::Material> material;
    // A failed load ends the test, since the next line dereferences the material.
    ASSERT_NO_THROW(material = engine.resources().LoadAsset<engine::Material>(name));
    ASSERT_NE(material->shader(), nullptr);
    for (const auto& [property, texture] : material->textures()) {
      // A texture slot that is listed must also be filled; the width is read only after that.
      ASSERT_NE(texture, nullptr);
      EXPECT_GT(texture->width(), 0);
    }
  }
  // The hat's surface needs what the cutting and painting steps change.
  auto hat = engine.resources().LoadAsset<engine::Material>("HatFedora");
  EXPECT_EQ(hat->shader()->name(), "Hat");
  EXPECT_FLOAT_EQ(hat->GetFloat("_NormalIntensity"), 1.0f);
  EXPECT_NE(hat->GetTexture("_BumpMap"), nullptr);
  EXPECT_TRUE(engine.resources().LoadAsset<engine::Material>("DecorationFeather")->transparent());
}

// Each name must load as a sprite on its own, without an atlas, and hold a plausible picture: an
// empty or fully opaque image fails.
TEST_F(ContentAssets, TheDrawnSpritesLoadByNameWithPicturesInThem) {
  const char* const sprites[] = {"ui_button_round",
                                 "ui_button_rect",
                                 "ui_coin",
                                 "ui_panel",
                                 "ui_progress_frame",
                                 "ui_progress_fill",
                                 "step_preparing",
                                 "step_steaming",
                                 "step_cutting",
                                 "step_painting",
                                 "step_forming",
                                 "step_burning",
                                 "step_decoration",
                                 "scroll_fedora",
                                 "scroll_tophat",
                                 "scroll_bowler",
                                 "deco_ribbon",
                                 "deco_feather",
                                 "deco_flower",
                                 "deco_buckle",
                                 "customer_face_neutral",
                                 "customer_face_happy",
                                 "customer_face_angry"};
  for (const char* name : sprites) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::Sprite> sprite;
    ASSERT_NO_THROW(sprite = engine.resources().LoadAsset<engine::Sprite>(name));
    const std::vector<std::uint8_t>& pixels = sprite->texture->pixels();
    // Sprites are shapes on a clear background: opaque inside, transparent at the corner.
    std::size_t opaque = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4, counting
    // only fully opaque ones.
    for (std::size_t i = 3; i < pixels.size(); i += 4) opaque += pixels[i] == 255 ? 1 : 0;
    // Dividing by 4 gives the pixel count and by 5 a fifth of it: a 100 by 100 picture has 40000
    // bytes, so more than 2000 of its pixels must be opaque.
    EXPECT_GT(opaque, pixels.size() / 4 / 5);
    EXPECT_EQ(pixels[3], 0) << "the corner is clear";
  }
}

TEST_F(ContentAssets, EveryClipAndControllerLoads) {
  // Clips and controllers share one folder and are told apart only by the word in their file name,
  // so a new asset without it is not covered here.
  std::vector<std::string> clips = Names("resources", "Clip");
  std::vector<std::string> controllers = Names("resources", "Controller");
  ASSERT_GE(clips.size(), 10u);
  ASSERT_GE(controllers.size(), 6u);
  for (const std::string& name : clips) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(engine.resources().Load<engine::anim::AnimationClip>(name));
  }
  for (const std::string& name : controllers) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(engine.resources().Load<engine::anim::AnimatorController>(name));
  }
}

// Ties the authored clips to the generator: when the skeleton's bones, their parents or their
// angles change in HatGenerator, the matching clip has to change with them or this test fails.
TEST_F(ContentAssets, BendingClipsDriveTheGeneratedBonesToTheirFormedPose) {
  struct Case {
    HatShape shape;
    const char* clip;
  };
  const Case cases[] = {
      {HatShape::Fedora, "HatFedoraBendingClip"}, {HatShape::TopHat, "HatTopHatBendingClip"},
      {HatShape::Bowler, "HatBowlerBendingClip"}, {HatShape::Cowboy, "HatCowboyBendingClip"},
      {HatShape::Boater, "HatBoaterBendingClip"}, {HatShape::Witch, "HatWitchBendingClip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    HatParams params;
    params.shape = c.shape;
    HatModel hat = GenerateHat(params);
    auto& clip = engine.resources().Load<engine::anim::AnimationClip>(c.clip);
    EXPECT_FALSE(clip.loop);
    // The comparison is exact, so the smallest difference between bind and formed angle counts. A
    // bone that turns about two axes needs two curves, and one that stays still needs none.
    int formedAxes = 0;  // one curve per angle that bending changes
    for (std::size_t i = 0; i < hat.skeleton.size(); ++i)
      for (int axis = 0; axis < 3; ++axis)
        if (hat.skeleton[i].formedEulerAngles[axis] != hat.skeleton[i].bindEulerAngles[axis]) ++formedAxes;
    // Equal counts catch a bone left without a curve; the loop below checks each curve that is
    // there.
    EXPECT_EQ(static_cast<int>(clip.curves.size()), formedAxes);
    for (const engine::anim::ClipCurve& curve : clip.curves) {
      SCOPED_TRACE(curve.path);
      ASSERT_EQ(curve.path.rfind("Hat/", 0), 0u) << "paths start at the hat object under the animator";
      // Takes the part after the last slash, so "Hat/A/B" gives "B".
      std::string nodeName = curve.path.substr(curve.path.rfind('/') + 1);
      int node = hat.Find(nodeName);
      // Find gives a negative index for an unknown name, which must not reach the cast to size_t
      // below.
      ASSERT_GE(node, 0);
      // The bone's name alone is not enough: the whole path must follow the skeleton's parents.
      EXPECT_EQ(curve.path, "Hat/" + hat.NodePath(node));
      EXPECT_EQ(curve.target.kind, engine::anim::AnimatedProperty::Kind::LocalEulerAngles);
      const SkeletonNode& n = hat.skeleton[static_cast<std::size_t>(node)];
      EXPECT_FLOAT_EQ(curve.curve.Evaluate(0.0f), n.bindEulerAngles[curve.target.axis]) << "starts straight";
      // The last key must land on the formed angle at the clip's own length, so a curve that ends
      // early on another value or runs past the end is caught.
      EXPECT_FLOAT_EQ(curve.curve.Evaluate(clip.length), n.formedEulerAngles[curve.target.axis]);
    }
  }
}

// For each pair, follows the trigger to its any-state transition and on to the target state, then
// compares that state's length in seconds. Retiming a clip therefore means changing the table too.
TEST_F(ContentAssets, ControllersTakeTheTriggersOfTheStepsAndTheCustomerLoop) {
  struct Case {
    const char* controller;
    const char* trigger;
    float length;  // seconds of the state the trigger leads to
  };
  const Case cases[] = {
      {"HatFedoraController", "Falling", 1.2f},   {"HatFedoraController", "Bending", 1.0f},
      {"HatFedoraController", "Burning", 2.0f},   {"HatTopHatController", "Bending", 1.0f},
      {"HatBowlerController", "Bending", 1.0f},   {"CustomerRootController", "Start", 6.0f},
      {"CustomerRootController", "Finish", 8.0f}, {"CustomerBodyController", "Start", 1.0f},
      {"CameraController", "Creation", 1.2f},     {"CameraController", "Start", 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " " + c.trigger);
    auto& controller = engine.resources().Load<engine::anim::AnimatorController>(c.controller);
    // A negative index means the controller does not declare the trigger.
    ASSERT_GE(controller.FindTrigger(c.trigger), 0);
    const engine::anim::AnimatorTransition* found = nullptr;
    // There is no early exit, so if several transitions share a trigger the last one is checked.
    for (const auto& t : controller.anyStateTransitions)
      if (t.trigger == c.trigger) found = &t;
    ASSERT_NE(found, nullptr);
    const engine::anim::AnimatorState& state = controller.states[static_cast<std::size_t>(found->toState)];
    EXPECT_FLOAT_EQ(state.length(), c.length);
    // The steps wait for normalised time 1 on these states, so the hat's must not loop.
    if (std::string(c.controller).rfind("Hat", 0) == 0) {
      // Only controllers whose name starts with "Hat" get here; the customer and camera states may
      // loop.
      EXPECT_FALSE(state.isLooping());
    }
  }
}

// The build writes the decoded-texture cache beside every drawn PNG, and it holds exactly
// the PNG's picture, so the game reads the art without decoding it.
TEST_F(ContentAssets, EveryDrawnPictureHasACacheOfItsOwnPixels) {
  int pictures = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(MILLINER_BINARY_DIR "/generated-assets/textures")) {
    // The caches lie in the same folder as the pictures, so other extensions are passed over.
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++pictures;
    auto decoded = engine::LoadTextureFile(entry.path().string(), "decoded");
    // Binary mode keeps the bytes as they are on disk; the cache is read against the PNG's exact
    // contents and the decoded size.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    std::vector<std::uint8_t> cached;
    std::string why;
    ASSERT_TRUE(engine::ReadTextureCache(engine::TextureCachePath(entry.path().string()), png,
                                         decoded->width(), decoded->height(), cached, &why))
        << why;
    // Compared inside EXPECT_TRUE so that a mismatch does not print pixel values.
    EXPECT_TRUE(cached == decoded->pixels());
  }
  // Fails if the folder holds too few pictures for the loop to mean anything.
  EXPECT_GE(pictures, 40);
}

}  // namespace
}  // namespace content
