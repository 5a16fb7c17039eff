// One authored field of a template's component, read without building the template: the
// first component of the type that authors it, nothing when none does, and content errors
// that name the file and the field's full path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using TemplateField = CoreTest;

// A root with a Marker and a Probe, and a child whose Probe alone authors a label.
Template Bench() {
  Json objects = Json::parse(R"([
    {"id": "root", "components": [
      {"type": "Marker", "note": "sharp"},
      {"type": "Probe", "count": 3, "offset": [1, 2, 3], "numbers": [1, 2.5], "prefab": "Crate",
       "settings": "Config"}]},
    {"id": "leg", "parent": "root", "components": [
      {"type": "Probe", "count": 9, "label": "leg"}]}
  ])");
  return Template("Bench", "Bench.json", objects);
}

TEST_F(TemplateField, ReadsTheFirstComponentOfTheTypeThatAuthorsTheField) {
  Template bench = Bench();
  EXPECT_EQ(ReadAuthoredField<int>(bench, "Probe", "count"), 3);
  EXPECT_EQ(ReadAuthoredField<std::string>(bench, "Probe", "label"), "leg");  // on the second object
  EXPECT_EQ(ReadAuthoredField<std::string>(bench, "Marker", "note"), "sharp");
  EXPECT_EQ(ReadAuthoredField<glm::vec3>(bench, "Probe", "offset"), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ReadAuthoredField<std::vector<float>>(bench, "Probe", "numbers"),
            (std::vector<float>{1.0f, 2.5f}));

  // References to resources go through the resources given.
  std::optional<TemplateRef> prefab =
      ReadAuthoredField<TemplateRef>(bench, "Probe", "prefab", &engine.resources());
  ASSERT_TRUE(prefab.has_value() && *prefab != nullptr);
  EXPECT_EQ((*prefab)->name(), "Crate");
  std::optional<TestSettings*> settings =
      ReadAuthoredField<TestSettings*>(bench, "Probe", "settings", &engine.resources());
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(*settings, &engine.resources().Load<TestSettings>("Config"));
  EXPECT_EQ(Probe::alive, 0);  // nothing was built
}

TEST_F(TemplateField, AbsentComponentOrFieldIsEmpty) {
  Template bench = Bench();
  EXPECT_EQ(ReadAuthoredField<int>(bench, "HatView", "count"), std::nullopt);
  EXPECT_EQ(ReadAuthoredField<int>(bench, "Marker", "count"), std::nullopt);  // a Probe's field
  EXPECT_EQ(ReadAuthoredField<int>(bench, "Probe", "flavour"), std::nullopt);
  Template bare("Bare", "Bare.json", Json::parse(R"([{"id": "a"}, {"id": "b", "components": []}])"));
  EXPECT_EQ(ReadAuthoredField<int>(bare, "Probe", "count"), std::nullopt);
}

TEST_F(TemplateField, MalformedContentNamesTheFileAndTheField) {
  struct Case {
    const char* objects;
    const char* field;
    const char* error;
  };
  const Case cases[] = {
      {R"([{"components": [{"type": "Marker"}]}, {"components": [{"type": "Probe", "count": "three"}]}])",
       "count", "Bad.json: objects[1].components[0].count: expected an integer"},
      {R"([{"components": [{"type": "Probe", "count": 2.5}]}])", "count",
       "Bad.json: objects[0].components[0].count: expected an integer"},
      {R"([{"components": {"type": "Probe"}}])", "count", "Bad.json: objects[0].components: expected a list"},
      {R"([{"components": [{"count": 1}]}])", "count",
       "Bad.json: objects[0].components[0].type: missing component type"},
      {R"([{"components": ["Probe"]}])", "count",
       "Bad.json: objects[0].components[0].type: missing component type"},
      {R"([7])", "count", "Bad.json: objects[0]: expected an object"},
      // A reference to a resource, read without the resources.
      {R"([{"components": [{"type": "Probe", "prefab": "Crate"}]}])", "prefab",
       "Bad.json: objects[0].components[0].prefab: cannot load template: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    Template bad("Bad", "Bad.json", Json::parse(c.objects));
    try {
      if (std::string(c.field) == "prefab")
        ReadAuthoredField<TemplateRef>(bad, "Probe", c.field);
      else
        ReadAuthoredField<int>(bad, "Probe", c.field);
      ADD_FAILURE() << "no content error";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::testing
