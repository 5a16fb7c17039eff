// Mesh content: every mesh asset loads and is sound (sizes, unit normals, UVs in [0, 1],
// skin weights), the hats' skeletons fit the steps that bend and straighten them, and
// bad parameter files fail naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "content/meshes/CustomerGenerator.h"
#include "content/meshes/HatGenerator.h"
#include "content/meshes/MeshAssets.h"
#include "content/meshes/ToolGenerator.h"
#include "content/meshes/WorkshopGenerator.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace content {
namespace {

// Takes the names from the directory, so a new JSON file is tested without editing a list. Sorting
// is needed because directory iteration has no specified order.
std::vector<std::string> MeshAssetNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(MILLINER_SOURCE_DIR "/assets/meshes"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MeshAssets, EveryMeshAssetLoadsWithUnitNormalsUvsInRangeAndWholeSkinWeights) {
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  RegisterMeshAssets(engine.resources());
  std::vector<std::string> names = MeshAssetNames();
  // Without a lower bound, an empty or wrong directory would let the loop below pass without
  // checking anything.
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::Mesh> mesh = engine.resources().LoadAsset<engine::Mesh>(name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NO_THROW(mesh->Validate());
    EXPECT_GT(mesh->triangleCount(), 0u);
    // These sizes are asserted, not just expected, because the vertex loop indexes normals and UVs
    // by vertex number and would read past a shorter array.
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->tangents.size(), mesh->vertices.size());
    // Bad vertices are counted and reported once per mesh, so one broken generator does not print
    // a failure for thousands of vertices.
    int badNormals = 0, badUvs = 0, badWeights = 0;
    for (std::size_t v = 0; v < mesh->vertices.size(); ++v) {
      if (std::abs(glm::length(mesh->normals[v]) - 1.0f) > 1e-3f) ++badNormals;
      glm::vec2 uv = mesh->uv[v];
      if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) ++badUvs;
      if (mesh->isSkinned()) {
        glm::vec4 w = mesh->boneWeights[v];
        // The sum alone is not enough: weights of 1.5 and -0.5 add up to 1 but would push the
        // vertex beyond its bones, so negative weights count as bad too.
        if (std::abs(w.x + w.y + w.z + w.w - 1.0f) > 1e-4f || glm::any(glm::lessThan(w, glm::vec4(0.0f))))
          ++badWeights;
      }
    }
    EXPECT_EQ(badNormals, 0);
    EXPECT_EQ(badUvs, 0);
    EXPECT_EQ(badWeights, 0);
    // Sub-meshes cover every triangle once, in order.
    std::uint32_t next = 0;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      // With sub-meshes of 300 and 120 indices the starts must be 0 and 300, and next ends at 420,
      // the size of the index list. A gap or an overlap breaks one of these comparisons.
      EXPECT_EQ(mesh->GetSubMesh(s).indexStart, next);
      next += mesh->GetSubMesh(s).indexCount;
    }
    EXPECT_EQ(next, mesh->indices.size());
  }
}

struct HatCase {
  HatShape shape;
  const char* name;
};
const HatCase HATS[] = {{HatShape::Fedora, "fedora"}, {HatShape::TopHat, "tophat"},
                        {HatShape::Bowler, "bowler"}, {HatShape::Cowboy, "cowboy"},
                        {HatShape::Boater, "boater"}, {HatShape::Witch, "witch"}};

// Generates each shape with default parameters apart from the shape itself, then checks its size,
// its skinning, its UV seam and its orientation.
TEST(HatGenerator, HatsAreSkinnedShellsOfTheRightSizeWithAPaintSeam) {
  for (const HatCase& c : HATS) {
    SCOPED_TRACE(c.name);
    HatParams params;
    params.shape = c.shape;
    HatModel hat = GenerateHat(params, c.name);
    const engine::Mesh& mesh = *hat.mesh;
    EXPECT_GE(mesh.triangleCount(), 5000u);
    EXPECT_LE(mesh.triangleCount(), 14000u);
    ASSERT_TRUE(mesh.isSkinned());
    EXPECT_GE(mesh.bindPoses.size(), 4u);
    EXPECT_LE(mesh.bindPoses.size(), 8u);
    // A seam: vertices at one position with different UVs, sharing one normal.
    std::map<std::tuple<long, long, long>, std::size_t> seen;
    int seams = 0, creases = 0;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
      // Scaling by 10000 and rounding puts positions into cells of 0.0001 units, so 0.50004 and
      // 0.49996 both become 5000 and count as one place despite float noise.
      glm::vec3 p = mesh.vertices[v] * 1e4f;
      auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
      auto [it, isNew] = seen.emplace(key, v);
      // emplace keeps the first vertex found at a position, and later ones are compared with that
      // one. A duplicate with the same UV is no seam and is skipped.
      if (isNew || glm::length(mesh.uv[it->second] - mesh.uv[v]) < 1e-4f) continue;
      ++seams;
      // For unit normals a dot product of 0.999 is an angle of about 2.6 degrees. A larger
      // difference across the seam would show as a hard line in the lighting.
      if (glm::dot(mesh.normals[it->second], mesh.normals[v]) < 0.999f) ++creases;
    }
    EXPECT_GT(seams, 10);
    EXPECT_EQ(creases, 0) << "the UV seam shows in the shading";
    // The top of the crown faces up: the shell's outside faces out.
    std::size_t top = 0;
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
      if (mesh.vertices[v].y > mesh.vertices[top].y) top = v;
    // A normal with y above 0.9 leans less than about 26 degrees from straight up. Reversed
    // winding or inverted normals would give a negative value here.
    EXPECT_GT(mesh.normals[top].y, 0.9f);
    EXPECT_LT(mesh.bounds().min.y, 0.01f);
    EXPECT_GT(mesh.bounds().min.y, -0.01f) << "the hat stands on its origin";
  }
}

// Poses the skeleton three ways and measures how far the skin moves, then checks the steamed bones
// one by one.
TEST(HatGenerator, BindPoseLeavesTheMeshAndTheStartPoseBendsOnlyWhereBonesAreSteamed) {
  for (const HatCase& c : HATS) {
    SCOPED_TRACE(c.name);
    HatParams params;
    params.shape = c.shape;
    HatModel hat = GenerateHat(params, c.name);
    // Collects one of the nodes' angle sets, chosen by member pointer, in skeleton order, which is
    // how SkinnedPositions and PoseMatrices receive a pose.
    auto pose = [&](glm::vec3 SkeletonNode::*angles) {
      std::vector<glm::vec3> out;
      for (const SkeletonNode& node : hat.skeleton) out.push_back(node.*angles);
      return out;
    };
    // Compares vertex by vertex with the unposed mesh, so the skinned positions must keep the
    // mesh's vertex order. The largest move is used, since a bend may leave most of the hat where
    // it was.
    auto maxMove = [&](const std::vector<glm::vec3>& moved) {
      float most = 0.0f;
      for (std::size_t v = 0; v < moved.size(); ++v)
        most = std::max(most, glm::length(moved[v] - hat.mesh->vertices[v]));
      return most;
    };
    // In the bind pose skinning has to give back the mesh itself, which shows that bind poses and
    // node transforms agree. The other two poses must visibly move it.
    EXPECT_LT(maxMove(SkinnedPositions(hat, pose(&SkeletonNode::bindEulerAngles))), 1e-4f);
    EXPECT_GT(maxMove(SkinnedPositions(hat, pose(&SkeletonNode::startEulerAngles))), 0.1f);
    EXPECT_GT(maxMove(SkinnedPositions(hat, pose(&SkeletonNode::formedEulerAngles))), 0.05f);
    // Straight means a local rotation of zero for every bone the steamer straightens, and
    // each of them lies well within the steamer's reach (1) of the hat's surface.
    std::vector<glm::mat4> bind = PoseMatrices(hat.skeleton, pose(&SkeletonNode::bindEulerAngles));
    int steamed = 0;
    for (std::size_t i = 0; i < hat.skeleton.size(); ++i) {
      const SkeletonNode& node = hat.skeleton[i];
      if (!node.isSteamed()) continue;
      ++steamed;
      EXPECT_EQ(node.bindEulerAngles, glm::vec3(0.0f)) << node.name;
      // Column 3 of a node's matrix is its translation, which is the bone's origin in the hat's
      // space.
      glm::vec3 at(bind[i][3]);
      float nearest = 1e9f;
      // Measures to vertices, not to the faces between them. That can only overstate the distance
      // to the surface, so the check below is on the strict side.
      for (const glm::vec3& v : hat.mesh->vertices) nearest = std::min(nearest, glm::length(v - at));
      EXPECT_LT(nearest, 0.75f) << node.name;  // a margin inside the reach of 1
    }
    EXPECT_GE(steamed, 4);
    // The path shows the hierarchy: the brim bone hangs under a pivot of its own, and that pivot
    // under the root.
    EXPECT_EQ(hat.NodePath(hat.Find("Brim1")), "Root/BrimPivot1/Brim1");
  }
}

TEST(MeshGenerators, CustomersWorkshopAndToolsFollowTheirLayoutConventions) {
  CustomerParams customer;
  std::shared_ptr<engine::Mesh> person = GenerateCustomer(customer);
  EXPECT_EQ(person->subMeshCount(), static_cast<int>(CustomerPart::Count));
  // The allowance grows with the customer: at a height of 10 the top may be 0.3 above or below it.
  EXPECT_NEAR(person->bounds().max.y, customer.height, customer.height * 0.03f);
  EXPECT_NEAR(person->bounds().min.y, 0.0f, 0.05f);
  // The face (eyes, brows, mouth) is on the side facing -Z.
  engine::SubMesh features = person->GetSubMesh(static_cast<int>(CustomerPart::Features));
  // Averages z over the indices, so a vertex shared by several triangles counts several times. The
  // mean has to lie clearly on the -Z side, although single vertices may not.
  float z = 0.0f;
  for (std::uint32_t i = 0; i < features.indexCount; ++i)
    z += person->vertices[person->indices[features.indexStart + i]].z;
  EXPECT_LT(z / static_cast<float>(features.indexCount), -0.5f);
  // The head bone carries the whole face and hair and nothing below the neck, so a nod
  // turns the head alone.
  ASSERT_TRUE(person->isSkinned());
  ASSERT_EQ(person->bindPoses.size(), 2u);
  const float neck = CUSTOMER_NECK_HEIGHT * customer.height;
  for (CustomerPart part :
       {CustomerPart::Features, CustomerPart::Hair, CustomerPart::Shirt, CustomerPart::Shoes}) {
    engine::SubMesh sub = person->GetSubMesh(static_cast<int>(part));
    for (std::uint32_t i = 0; i < sub.indexCount; ++i) {
      std::uint32_t v = person->indices[sub.indexStart + i];
      // The head is bone 1 and its weight is looked up in the second influence slot. If that slot
      // names another bone, the vertex counts as not carried by the head.
      float head = person->boneIndices[v][1] == 1 ? person->boneWeights[v][1] : 0.0f;
      bool isHead = part == CustomerPart::Features || part == CustomerPart::Hair;
      ASSERT_FLOAT_EQ(head, isHead ? 1.0f : 0.0f)
          << static_cast<int>(part) << " at y " << person->vertices[v].y;
    }
  }
  // A bind pose takes mesh space to bone space, so its inverse holds the bone's place in the mesh.
  // The head bone has to sit at neck height for a nod to pivot there.
  EXPECT_NEAR(glm::inverse(person->bindPoses[1])[3].y, neck, 1e-4f);

  WorkshopLayout layout;
  std::shared_ptr<engine::Mesh> table = GenerateWorkshopPart(WorkshopPart::WorkTable, layout, "table");
  EXPECT_NEAR(table->bounds().max.y, 0.0f, 1e-4f) << "the hat stands on the table top at height 0";
  EXPECT_NEAR(table->bounds().min.y, layout.floorY, 1e-4f);
  std::shared_ptr<engine::Mesh> walls = GenerateWorkshopPart(WorkshopPart::Walls, layout, "walls");
  // The largest z is expected at the negated backZ plus 0.5, so a backZ of -9 would put it at 9.5.
  EXPECT_NEAR(walls->bounds().max.z, -layout.backZ + 0.5f, 1e-3f)
      << "the back wall is in front of the cameras";

  ToolParams brush;
  brush.kind = ToolKind::Brush;
  std::shared_ptr<engine::Mesh> tool = GenerateTool(brush, "brush");
  ASSERT_EQ(tool->subMeshCount(), 3);
  engine::SubMesh bristles = tool->GetSubMesh(1);
  // Sub-mesh 1 holds the bristles. Their lowest vertex must be at height 0, so that placing the
  // tool's origin on the felt makes the bristles touch it.
  float lowest = 1e9f;
  for (std::uint32_t i = 0; i < bristles.indexCount; ++i)
    lowest = std::min(lowest, tool->vertices[tool->indices[bristles.indexStart + i]].y);
  EXPECT_NEAR(lowest, 0.0f, 0.02f) << "the painted bristles are the tool's tip";
}

// Passes parsed JSON straight to MeshFromJson, so no broken files are needed on disk. The file
// name is just the label that the message must repeat.
TEST(MeshAssets, BadParameterFilesNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Covers missing, unknown, misspelt, wrongly typed and out-of-range values. The misspelt
  // brimRadus must be reported by that spelling; ignoring it would silently leave the default
  // radius in place.
  const Case cases[] = {
      {R"({"shape": "fedora"})", "generator"},
      {R"({"generator": "teapot"})", "generator"},
      {R"({"generator": "hat", "shape": "beret"})", "shape"},
      {R"({"generator": "hat", "brimRadus": 1.2})", "brimRadus"},
      {R"({"generator": "hat", "crownRadius": 0.9, "brimRadius": 0.8})", "brimRadius"},
      {R"({"generator": "hat", "segments": "many"})", "segments"},
      {R"({"generator": "customer", "shirtColor": "#12"})", "shirtColor"},
      {R"({"generator": "customer", "height": -2})", "height"},
      {R"({"generator": "tool", "kind": "hammer"})", "kind"},
      {R"({"generator": "decoration", "kind": "feather", "size": 0})", "size"},
      {R"({"generator": "workshop", "part": "roof"})", "part"},
      {R"([1, 2])", "expected an object"},
      // Sizes that once overflowed into infinite vertices, a piece count past int, or a
      // room whose beams never end.
      {R"({"generator": "hat", "crownRadius": 1e30, "brimRadius": 3e38})", "crownRadius"},
      {R"({"generator": "hat", "brimRadius": 100000})", "brimRadius"},
      {R"({"generator": "decoration", "kind": "ribbon", "radius": 1e30})", "radius"},
      {R"({"generator": "decoration", "kind": "ribbon", "ovality": 1e9})", "ovality"},
      {R"({"generator": "workshop", "part": "trim", "backZ": -1e30})", "backZ"},
      {R"({"generator": "workshop", "part": "walls", "halfWidth": 1e38})", "halfWidth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      MeshFromJson(engine::Json::parse(c.json), "meshes/Broken.json", "Broken");
      // Not fatal, so the remaining cases still run after one has been accepted.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("meshes/Broken.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

// The asset is requested by its bare name, yet the error must contain the path derived from it,
// which tells an author which file to add.
TEST(MeshAssets, AMissingMeshFileIsAContentErrorNamingIt) {
  engine::Engine engine(MILLINER_SOURCE_DIR "/assets");
  RegisterMeshAssets(engine.resources());
  try {
    engine.resources().LoadAsset<engine::Mesh>("NoSuchMesh");
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("meshes/NoSuchMesh.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace content
