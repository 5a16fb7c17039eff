// The content drawn on llvmpipe: hats in their bent and straight poses, the workshop
// from the customer's view and from the work table. Screenshots go to the build folder.
#include <gtest/gtest.h>

#include "content/meshes/HatGenerator.h"
#include "tests/content/ContentScene.h"
#include "tests/engine/render/GlFixture.h"

namespace content::testing {
namespace {

using engine::testing::Rgba;

// Adds the content loaders to the base fixture's engine and tells its input the size of the
// picture, on which the pixel positions and the share limits below are based.
class ContentRender : public engine::testing::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // here before the engine is used.
    if (IsSkipped() || HasFatalFailure()) return;
    AddContentLoaders(*engine);
    engine->input().SetScreenSize({W, H});
  }
  static constexpr int W = 480;
  static constexpr int H = 360;
  // Dark in all three channels: (30, 30, 44) is background, while one channel at its limit, such
  // as red 40, makes the pixel count as drawn.
  static bool IsBackground(Rgba c) { return c.r < 40 && c.g < 40 && c.b < 45; }
};

// One hat to draw: the shape goes to the generator, the mesh name to the model and the screenshot
// files, and the material to the drawn object.
struct HatCase {
  HatShape shape;
  const char* mesh;
  const char* material;
};

// Draws each hat as it is first placed, then with its bones at the bind angles, and compares the
// two pictures. The workshop and camera stay the same throughout, so the difference comes from the
// hat.
TEST_F(ContentRender, HatsStandOnTheTableAndSteamingVisiblyStraightensThem) {
  const HatCase cases[] = {
      {HatShape::Fedora, "HatFedora", "HatFedora"}, {HatShape::TopHat, "HatTopHat", "HatTopHat"},
      {HatShape::Bowler, "HatBowler", "HatBowler"}, {HatShape::Cowboy, "HatCowboy", "HatCowboy"},
      {HatShape::Boater, "HatBoater", "HatBoater"}, {HatShape::Witch, "HatWitch", "HatWitch"}};
  AddWorkshop(*engine);
  AddCamera(*engine, {0, 3.4f, -5.6f}, {0, 0.5f, 0});
  for (const HatCase& c : cases) {
    HatParams params;
    params.shape = c.shape;
    HatModel model = GenerateHat(params, c.mesh);
    HatObjects hat = AddHat(*engine, model, c.material, {0, 0, 0});
    Step();
    Screenshot(std::string("content_") + c.mesh + "_bent");
    // The pixels are copied out before the pose changes, as the next Step draws over them.
    std::vector<std::uint8_t> bent = Read(nullptr);
    Rgba centre = At(nullptr, W / 2, H / 2);
    // The felt is a warm grey, lit: not the dark background nor the wood's orange.
    EXPECT_GT(centre.r, 60) << c.mesh << " " << centre;
    // A grey has red and blue close together; a gap of 60 or more would be the wood's colour.
    EXPECT_LT(std::abs(centre.r - centre.b), 60) << c.mesh << " " << centre;
    // The pose is chosen by a pointer to the angle member, so one helper serves both the bind and
    // the formed angles.
    SetPose(hat, model, &SkeletonNode::bindEulerAngles);
    Step();
    Screenshot(std::string("content_") + c.mesh + "_straight");
    std::vector<std::uint8_t> straight = Read(nullptr);
    // A pixel counts when its red and green differences add up to more than 30: from (90, 80) to
    // (110, 95) is 20 + 15 = 35. The bytes are promoted to int, so the subtraction may go below
    // zero before abs.
    int changed = 0;
    for (std::size_t i = 0; i < bent.size(); i += 4)
      if (std::abs(bent[i] - straight[i]) + std::abs(bent[i + 1] - straight[i + 1]) > 30) ++changed;
    // One percent of 480 by 360 is 1728 pixels.
    EXPECT_GT(changed, W * H / 100) << c.mesh << ": straightening the bones barely changes the picture";
    // The formed pose is only saved as a screenshot for the eye.
    SetPose(hat, model, &SkeletonNode::formedEulerAngles);
    Step();
    Screenshot(std::string("content_") + c.mesh + "_formed");
    // All hats stand at the origin, so each must be gone before the next is added.
    engine->Destroy(*hat.hat);
    Step();
  }
}

TEST_F(ContentRender, TheWorkshopShowsFloorWallsAndACustomerAtTheCounter) {
  AddWorkshop(*engine);
  AddMesh(*engine, "Customer1",
          {"CustomerSkinLight", "CustomerShirtBlue", "CustomerTrousersBrown", "CustomerHairBrown",
           "CustomerShoes", "CustomerFeatures"},
          {0, -6.3f, 5.0f});
  AddMesh(*engine, "Customer2",
          {"CustomerSkinTan", "CustomerShirtPlum", "CustomerTrousersNavy", "CustomerHairBlack",
           "CustomerShoes", "CustomerFeatures"},
          {-9, -6.3f, 11.0f}, {0, -40, 0});
  AddMesh(*engine, "Customer3",
          {"CustomerSkinDark", "CustomerShirtGreen", "CustomerTrousersGrey", "CustomerHairAuburn",
           "CustomerShoes", "CustomerFeatures"},
          {8, -6.3f, 9.0f}, {0, 30, 0});
  // Default parameters stand for the fedora here, matching the mesh and material names.
  HatModel model = GenerateHat(HatParams{}, "HatFedora");
  AddHat(*engine, model, "HatFedora", {0, 0, 0});
  AddCamera(*engine, {0, 6.0f, -22.0f}, {0, 0.5f, 6.0f}, 50.0f);
  Step();
  Screenshot("content_workshop");
  int background = 0;
  std::vector<std::uint8_t> rgba = Read(nullptr);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (IsBackground({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]})) ++background;
  // Two percent of the picture, 3456 pixels, may be as dark as the background; shadows and dark
  // clothes count towards that as well.
  EXPECT_LT(background, W * H / 50) << "the room should fill the view";
  Rgba floor = At(nullptr, W / 2, 8);  // bottom rows: floor in front of the table
  // The margin of 20 keeps a neutral grey from passing as wood.
  EXPECT_GT(floor.r, floor.b + 20) << "wood is warm: " << floor;
}

// The meshes are spread over two rows so that they can be told apart in the screenshot.
TEST_F(ContentRender, ToolsAndDecorationsAreDrawnWithTheirMaterials) {
  AddCamera(*engine, {0, 0.8f, -4.5f}, {0, 0.6f, 0});
  AddMesh(*engine, "ToolSteamer", {"ToolPlastic", "ToolMetal"}, {-2.0f, 0, 0});
  AddMesh(*engine, "ToolCutter", {"ToolWood", "ToolMetal"}, {-1.2f, 0, 0});
  AddMesh(*engine, "ToolBrush", {"ToolWood", "ToolBristles", "ToolMetal"}, {-0.4f, 0, 0});
  AddMesh(*engine, "ToolIron", {"ToolIronBody", "ToolMetal", "ToolWood"}, {0.5f, 0, 0}, {0, 60, 0});
  AddMesh(*engine, "ToolBurner", {"ToolBurnerBody", "ToolMetal"}, {1.4f, 0, 0});
  AddMesh(*engine, "Feather", {"DecorationFeather"}, {2.0f, 0.2f, 0});
  AddMesh(*engine, "Flower", {"DecorationFlower"}, {1.6f, 1.5f, 0});
  AddMesh(*engine, "Buckle", {"DecorationBuckle"}, {0.6f, 1.5f, 0});
  AddMesh(*engine, "RibbonFedora", {"DecorationRibbon"}, {-1.0f, 1.3f, 0});
  Step();
  Screenshot("content_tools");
  int drawn = 0;
  std::vector<std::uint8_t> rgba = Read(nullptr);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (!IsBackground({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]})) ++drawn;
  // A twentieth of the picture is 8640 pixels, taken over all the meshes together.
  EXPECT_GT(drawn, W * H / 20);
}

TEST_F(ContentRender, CustomersFaceTheCameraWithSkinOnTheirFaces) {
  // What is needed to place a customer and find the cheek again in the picture; the height must
  // follow the mesh asset, as the sample point is a fraction of it.
  struct Person {
    const char* mesh;
    std::vector<std::string> materials;
    float x;
    float height;  // of the mesh asset
  };
  const Person people[] = {{"Customer1",
                            {"CustomerSkinLight", "CustomerShirtBlue", "CustomerTrousersBrown",
                             "CustomerHairBrown", "CustomerShoes", "CustomerFeatures"},
                            -4.0f,
                            11.0f},
                           {"Customer2",
                            {"CustomerSkinTan", "CustomerShirtPlum", "CustomerTrousersNavy",
                             "CustomerHairBlack", "CustomerShoes", "CustomerFeatures"},
                            0.0f,
                            10.6f},
                           {"Customer3",
                            {"CustomerSkinDark", "CustomerShirtGreen", "CustomerTrousersGrey",
                             "CustomerHairAuburn", "CustomerShoes", "CustomerFeatures"},
                            4.0f,
                            11.3f},
                           {"Customer4",
                            {"CustomerSkinDeep", "CustomerShirtMustard", "CustomerTrousersOlive",
                             "CustomerHairGrey", "CustomerShoes", "CustomerFeatures"},
                            8.0f,
                            12.2f}};
  for (const Person& p : people) AddMesh(*engine, p.mesh, p.materials, {p.x, 0, 0});
  // The camera stands at x = 2, midway between the outer customers at -4 and 8.
  engine::Camera& camera = AddCamera(*engine, {2.0f, 6.5f, -19.0f}, {2.0f, 6.0f, 0}, 40.0f);
  Step();
  Screenshot("content_customers");
  // Each cheek, just below and beside the eyes, is skin: warm, red above green above blue.
  for (const Person& p : people) {
    // The point is half a unit beside the middle of the head and one unit towards the camera. For
    // Customer1 that is x = -4 + 0.5 = -3.5 and y = 0.836 * 11 = 9.196, then projected to a pixel.
    glm::vec3 cheek = camera.WorldToScreenPoint({p.x + 0.5f, 0.836f * p.height, -1.0f});
    Rgba c = At(nullptr, static_cast<int>(cheek.x), static_cast<int>(cheek.y));
    // Only the order of the channels is checked, so one rule holds for all four skin tones.
    EXPECT_GT(c.r, c.g) << p.mesh << " " << c;
    EXPECT_GT(c.g, c.b) << p.mesh << " " << c;
  }
}

}  // namespace
}  // namespace content::testing
