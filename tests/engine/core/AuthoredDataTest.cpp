// Objects built from authored JSON: every field kind, references in any order, templates
// and settings by resource name, and content errors that name the file and the field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SerializationCallbacks.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

using AuthoredData = CoreTest;

// Error messages quote the path the engine builds from its root folder, and CoreTest passes
// CoreAssets() as that root, so this must give the same text character for character.
std::string SceneFile(const std::string& name) {
  return CoreAssets() + "/scenes/" + name + ".json";
}
std::string ResourceFile(const std::string& name) {
  return CoreAssets() + "/resources/" + name + ".json";
}

// Looks at root objects alone, so a parented object such as the handle is not found here. The
// first match wins, and nullptr means that no root has the name.
GameObject* RootNamed(const Scene& scene, const std::string& name) {
  for (GameObject* root : scene.rootObjects())
    if (root->name() == name) return root;
  return nullptr;
}

// Compares the raw `label` field and not Label(), so a probe without a label is not found by its
// object's name. The search has to reach inactive objects too, since the handle is authored
// inactive.
Probe* ProbeLabelled(const Scene& scene, const std::string& label) {
  for (Probe* p : scene.FindAll<Probe>())
    if (p->label == label) return p;
  return nullptr;
}

TEST_F(AuthoredData, SceneFieldsOfEveryKindAndReferencesForwardInTheFile) {
  engine.scenes().LoadScene("Workshop");
  Step();
  Scene* scene = engine.scenes().GetSceneByName("Workshop");
  ASSERT_NE(scene, nullptr);
  // The streamed front() is evaluated when the assertion fails, which is exactly when the list has
  // a first element.
  ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
  Probe* bench = ProbeLabelled(*scene, "bench");
  Probe* tool = ProbeLabelled(*scene, "tool");
  Probe* handle = ProbeLabelled(*scene, "handle");
  // The checks below dereference all three probes, so the test has to stop here if one is missing.
  ASSERT_TRUE(bench && tool && handle);
  GameObject* toolObject = RootNamed(*scene, "Tool");
  ASSERT_NE(toolObject, nullptr);

  // References to objects authored later in the file, and back.
  EXPECT_EQ(bench->target, toolObject);
  EXPECT_EQ(bench->peer, tool);
  EXPECT_EQ(tool->peer, bench);  // "bench:Probe"
  ASSERT_NE(bench->marker, nullptr);
  EXPECT_EQ(bench->marker->note, "sharp");  // "tool:Marker"
  // `anchor` is a Transform pointer, so the reference must resolve to the transform of the very
  // object that carries the handle probe, compared by address.
  EXPECT_EQ(bench->anchor, &handle->transform());

  EXPECT_EQ(bench->numbers, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(bench->offset, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(bench->tint.r, 1.0f);
  // A channel is a byte divided by 255, so 128 becomes about 0.502 and not exactly one half.
  EXPECT_FLOAT_EQ(bench->tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(bench->tint.b, 0.0f);
  EXPECT_FLOAT_EQ(bench->tint.a, 128.0f / 255.0f);
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1 and either sign passes.
  EXPECT_NEAR(std::abs(glm::dot(bench->turn, Transform::EulerToQuat({0.0f, 90.0f, 0.0f}))), 1.0f, 1e-5f);
  EXPECT_TRUE(bench->flag);
  EXPECT_EQ(bench->count, -4);
  EXPECT_EQ(bench->flavour, Flavour::Sour);
  ASSERT_NE(bench->settings, nullptr);
  EXPECT_EQ(bench->settings, &engine.resources().Load<TestSettings>("Config"));  // one shared object
  EXPECT_EQ(bench->settings->title, "Workshop");
  ASSERT_NE(bench->prefab, nullptr);
  // The prefab was reached by two routes, the probe's own field and the settings object's field,
  // and both must hold the same template.
  EXPECT_EQ(bench->prefab, bench->settings->prefab);  // templates are loaded once too
  EXPECT_EQ(bench->prefab->name(), "Crate");

  // Object keys: hierarchy, activity, tag, layer, pose.
  GameObject& handleObject = handle->gameObject();
  EXPECT_EQ(handleObject.transform().parent(), &toolObject->transform());
  EXPECT_FALSE(handleObject.activeSelf());
  EXPECT_TRUE(handleObject.CompareTag("Grip"));
  EXPECT_EQ(handleObject.layer(), 2);
  EXPECT_EQ(handleObject.transform().localScale(), glm::vec3(2.0f));
  EXPECT_NEAR(handleObject.transform().localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(toolObject->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NE(RootNamed(*scene, "Unnamed"), nullptr);
  EXPECT_EQ(scene->rootObjects().size(), 3u);  // the handle is a child, not a root

  // Fields are read before anything wakes; the inactive handle stays asleep.
  EXPECT_EQ(HooksOf("bench").front(), "Awake");
  EXPECT_TRUE(HooksOf("handle").empty());
}

TEST_F(AuthoredData, TemplateCopiesHaveTheirOwnHierarchyAndReferences) {
  TemplateRef crate = engine.resources().LoadTemplate("Crate");
  Transform& shelf = engine.CreateObject("Shelf").transform();
  shelf.SetLocalPosition({5.0f, 0.0f, 0.0f});
  // With a parent the copy goes under the shelf and takes no place among the roots. The call below
  // passes none, so that copy becomes a root of the persistent scene.
  GameObject& first = engine.Instantiate(*crate, &shelf);
  GameObject& second = engine.Instantiate(*crate);

  for (GameObject* copy : {&first, &second}) {
    // GetChild(0) is dereferenced next, so a copy without its lid must end the test here.
    ASSERT_EQ(copy->transform().childCount(), 1);
    Transform& lid = *copy->transform().GetChild(0);
    EXPECT_EQ(lid.gameObject().name(), "Lid");
    Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target, &lid.gameObject());  // its own lid, not the other copy's
    EXPECT_EQ(probe->peer, lid.gameObject().GetComponent<Probe>());
    EXPECT_EQ(probe->anchor, &lid);
  }
  EXPECT_EQ(first.transform().parent(), &shelf);
  // The shelf is at x = 5 and the crate is authored at (0, 1, 0), which gives (5, 1, 0) in the
  // world. If the authored pose were taken as a world pose, x would be 0.
  EXPECT_EQ(first.transform().position(), glm::vec3(5.0f, 1.0f, 0.0f));  // authored pose is local
  EXPECT_EQ(second.transform().parent(), nullptr);
  EXPECT_EQ(second.scene(), &engine.scenes().persistentScene());
  // The offsets add up through two levels: the shelf's 5 in x, the crate's 1 in y and another 0.5
  // in y for the lid.
  EXPECT_EQ(first.transform().GetChild(0)->position(), glm::vec3(5.0f, 1.5f, 0.0f));
  // Both copies woke up as they were made, root before child.
  EXPECT_EQ(LinesWith({"Awake"}),
            (std::vector<std::string>{"crate.Awake", "lid.Awake", "crate.Awake", "lid.Awake"}));
}

TEST_F(AuthoredData, ABrokenTemplateThrowsAndLeavesNothingBehind) {
  // This stands outside the try block because loading must succeed here: a bad field value inside
  // a template is reported when the template is instantiated.
  TemplateRef broken = engine.resources().LoadTemplate("BrokenCrate");
  // The count is taken before the attempt, so the check afterwards does not depend on how many
  // roots the persistent scene starts with.
  const std::size_t rootsBefore = engine.scenes().persistentScene().rootObjects().size();
  try {
    engine.Instantiate(*broken);
    // FAIL returns from the test, so the checks for leftovers run after a ContentError and not
    // after a successful copy.
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_TRUE(Contains(
        e.what(), ResourceFile("BrokenCrate") + ": objects[1].components[0].count: expected an integer"))
        << e.what();
  }
  EXPECT_EQ(engine.scenes().persistentScene().rootObjects().size(), rootsBefore);
  // The constructor and destructor of Probe keep this count, so a probe built before the error
  // showed up must have been destroyed by the time the exception arrives here.
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_TRUE(journal.empty());  // nothing woke
}

// The text is looked for inside the error, so `where` may stop early. For "cannot load settings: "
// the reason that follows is left unchecked.
struct SceneErrorCase {
  const char* scene;
  const char* where;  // what follows "<file>: "
};

TEST_F(AuthoredData, SceneContentErrorsNameFileAndFieldAndLoadNothing) {
  // Indexes in the paths count from zero, so objects[1].components[0] is the first component of
  // the second object. Errors in the JSON text itself or a missing file have no field path, and
  // the message follows the file name directly.
  const SceneErrorCase cases[] = {
      {"BadUnknownObjectField", "objects[1].colour: unknown field"},
      {"BadUnknownComponentField", "objects[1].components[0].lable: unknown field"},
      {"BadFieldType", "objects[0].components[0].count: expected an integer"},
      {"BadVector", "objects[1].position: expected an array of 3 numbers"},
      {"BadListElement", "objects[0].components[0].numbers[1]: expected a number"},
      {"BadMissingId", "objects[0].components[0].target: no object with id 'ghost'"},
      {"BadUnknownType", "objects[1].components[0].type: unknown component type 'Nope'"},
      {"BadMissingType", "objects[0].components[1].type: missing component type"},
      {"BadMalformed", "malformed JSON"},
      {"BadNumberOverflow", "malformed JSON"},  // 1e400
      {"BadIdType", "objects[0].id: expected text"},
      {"BadNameType", "objects[0].name: expected text"},
      {"BadDuplicateId", "objects[1].id: duplicate id 'a'"},
      {"BadNamedComponent", "objects[0].components[0].marker: object 'a' has no component Marker"},
      {"BadNamedWrongType", "objects[0].components[1].peer: component 'a:Marker' is not of the field's type"},
      {"BadComponentOfType",
       "objects[0].components[0].marker: object 'a' has no component of the field's type"},
      {"BadParent", "objects[0].parent: no object with id 'b'"},
      {"BadColour", "objects[0].components[0].tint: expected a colour"},
      {"BadSettings", "objects[0].components[0].settings: cannot load settings: "},
      {"BadTemplate", "objects[0].components[0].prefab: cannot load template: "},
      {"BadRectField", "objects[0].rect.anchor: unknown field"},
      {"BadNoObjects", "objects: a scene needs an \"objects\" list"},
      {"NoSuchScene", "file not found"},
  };
  for (const SceneErrorCase& c : cases) {
    SCOPED_TRACE(c.scene);
    // The check for exactly one error line below counts from here, so the lines of earlier cases
    // have to go first.
    log.Clear();
    // A failed load does not throw at the caller: the operation still ends, with isDone set and
    // the reason in `error`, and a single frame is enough for that.
    auto op = engine.scenes().LoadSceneAsync(c.scene, LoadSceneMode::Additive);
    Step();
    // For BadVector this gives the path of BadVector.json followed by ": objects[1].position:
    // expected an array of 3 numbers".
    const std::string expected = SceneFile(c.scene) + ": " + c.where;
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Contains(op->error, "cannot load scene '" + std::string(c.scene) + "'")) << op->error;
    EXPECT_TRUE(Contains(op->error, expected)) << op->error;
    // front() on the next line needs an element. A failure here leaves the whole test, so the
    // remaining cases are not tried.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors().front(), op->error);
    EXPECT_EQ(engine.scenes().GetSceneByName(c.scene), nullptr);
    EXPECT_TRUE(engine.scenes().loadedScenes().empty());
    // A scene can fail at its second object or component, so this also covers probes that were
    // built before the bad field was reached.
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_TRUE(journal.empty());
  }
}

// Malformed values that look almost right must not turn into a different value.
TEST_F(AuthoredData, AlmostValidNumbersAndColoursAreContentErrors) {
  // 3000000000 is above 2147483647, the largest 32-bit int, and would wrap to a negative number if
  // it were simply cast. The wording after "count: " is left open for that case.
  const SceneErrorCase cases[] = {
      {"BadColourDigit", "objects[0].components[0].tint: expected a colour"},  // "#FF000G"
      {"BadIntegerRange", "objects[0].components[0].count: "},                 // 3000000000 into an int
  };
  for (const SceneErrorCase& c : cases) {
    SCOPED_TRACE(c.scene);
    auto op = engine.scenes().LoadSceneAsync(c.scene, LoadSceneMode::Additive);
    Step();
    EXPECT_TRUE(Contains(op->error, SceneFile(c.scene) + ": " + c.where)) << op->error;
    EXPECT_EQ(engine.scenes().GetSceneByName(c.scene), nullptr);
    // Entered when a bad scene loaded after all. It reports what the value was read as, then
    // unloads the scene and runs a frame so that the next case starts without it.
    if (Scene* loaded = engine.scenes().GetSceneByName(c.scene)) {
      Probe* probe = loaded->FindFirst<Probe>();
      ADD_FAILURE() << "read as tint " << probe->tint.r << "," << probe->tint.g << "," << probe->tint.b
                    << " count " << probe->count;
      engine.scenes().UnloadSceneAsync(c.scene);
      Step();
    }
  }
}

// An element type for a list of nested fields. It needs no base class: its own Describe is what
// lets the reader fill each element and name a path such as entries[1].price.
struct PricedItem {
  std::string name;
  float price = 0.0f;
  static void Describe(FieldList<PricedItem>& f) {
    f.Add("name", &PricedItem::name).Add("price", &PricedItem::price);
  }
};

// A settings object that derives a value once all of its fields are read.
struct Catalogue : SettingsObject, ISerializationCallbackReceiver {
  std::vector<PricedItem> entries;
  // Computed and not authored: Describe leaves it out, so a file cannot set it.
  float total = 0.0f;
  // Counts the calls of the hook, so that a second call for one load would show up.
  int afterReads = 0;
  static void Describe(FieldList<Catalogue>& f) { f.Add("entries", &Catalogue::entries); }
  void OnBeforeSerialize() override {}
  void OnAfterDeserialize() override {
    ++afterReads;
    // Starting again from zero keeps the sum right if the hook runs more than once on the same
    // object.
    total = 0.0f;
    for (const PricedItem& e : entries) total += e.price;
  }
};

TEST_F(AuthoredData, NestedFieldsAreReadBeforeTheAfterReadHookAndErrorsNameTheirPath) {
  // The fixture does not register this type, so it has to happen before the first Load. The name
  // here is the type's; the one passed to Load is the resource's.
  engine.types().RegisterSettings<Catalogue>("Catalogue");
  Catalogue& catalogue = engine.resources().Load<Catalogue>("Catalogue");
  ASSERT_EQ(catalogue.entries.size(), 2u);
  EXPECT_EQ(catalogue.entries[1].name, "straw");
  // The sum can be 3.5 only if both entries were filled before the hook ran; with the list still
  // empty it would be 0.
  EXPECT_FLOAT_EQ(catalogue.total, 3.5f);
  EXPECT_EQ(catalogue.afterReads, 1);
  try {
    engine.resources().Load<Catalogue>("BadCatalogue");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_TRUE(
        Contains(e.what(), ResourceFile("BadCatalogue") + ": fields.entries[1].price: expected a number"))
        << e.what();
  }
}

TEST_F(AuthoredData, SettingsObjectsAreLoadedOnceAndCheckedForTheirType) {
  TestSettings& config = engine.resources().Load<TestSettings>("Config");
  EXPECT_EQ(config.level, 3);
  // Equal addresses show that the second Load handed back the first object and did not read
  // another one.
  EXPECT_EQ(&engine.resources().Load<TestSettings>("Config"), &config);

  struct Case {
    const char* name;
    std::string expected;
  };
  // Three different stages fail here: reading a field, matching the declared type with the
  // requested one, and finding the file. Each must still name the file.
  const Case cases[] = {
      {"BadConfig", ResourceFile("BadConfig") + ": fields.level: expected an integer"},
      {"WrongKind", ResourceFile("WrongKind") + ": type: expected TestSettings, found OtherSettings"},
      {"Absent", ResourceFile("Absent") + ": file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      engine.resources().Load<TestSettings>(c.name);
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_TRUE(Contains(e.what(), c.expected)) << e.what();
    }
  }
  // Unlike BrokenCrate, which loads and fails when it is copied, this template is refused on
  // loading.
  EXPECT_THROW(engine.resources().LoadTemplate("BrokenTemplateList"), ContentError);
}

// A file nested this deep once overflowed the stack while its values were copied.
TEST(AuthoredFiles, DeepNestingIsAContentErrorNamingTheFileAndTheLimit) {
  // Declared before the engine so that the folder outlives it, since locals are destroyed in
  // reverse order.
  test_support::TempFolder folder("deep-content");
  // The brackets balance, so the text is well-formed JSON and its depth of 200000 is what has to
  // be rejected.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The nested arrays stand where a tag's text belongs, so the depth must be reported before the
  // type of the field is looked at.
  const std::string objects = R"({"objects": [{"id": "a", "tag": )" + deep + "}]}";
  folder.Write("scenes/Deep.json", objects);
  folder.Write("resources/Deep.json", objects);
  Engine engine(folder.root().string());
  // Each value is both the folder in the expected path and the choice of reader, because scenes
  // and templates are loaded through different calls that must share the limit.
  for (const char* kind : {"scenes", "resources"}) {
    SCOPED_TRACE(kind);
    try {
      // LoadSceneJson is called directly so that the exception reaches this test; loading through
      // the scene manager would turn it into the operation's error text.
      if (std::string(kind) == "scenes")
        engine.resources().LoadSceneJson("Deep", nullptr);
      else
        engine.resources().LoadTemplate("Deep");
      ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
      EXPECT_TRUE(Contains(e.what(), folder.Path(std::string(kind) + "/Deep.json").string() +
                                         ": nested deeper than 64 levels"))
          << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::testing
