/*
 * Turns a JSON object of parameters into a mesh. MeshFromJson finds the generator's entry by name
 * and passes the object, wrapped in a ParamReader, to that entry's function. The function starts
 * from a parameter struct's defaults, overwrites the ones the object names, rejects keys nobody
 * asked for and calls the generator. RegisterMeshAssets puts this path behind the resource
 * system's mesh loading. Range errors travel as std::invalid_argument and become content errors
 * that name the file.
 */
#include "content/meshes/MeshAssets.h"

#include <stdexcept>

#include "content/meshes/CustomerGenerator.h"
#include "content/meshes/DecorationGenerator.h"
#include "content/meshes/HatGenerator.h"
#include "content/meshes/HatShapes.h"
#include "content/meshes/ToolGenerator.h"
#include "content/meshes/WorkshopGenerator.h"
#include "engine/core/Resources.h"

namespace content {

namespace {

using engine::Json;
using engine::ReadContext;

// A reader over one generator's keys: each key is read once through the engine's value
// reader (so colours and numbers read as everywhere else); unknown keys are errors.
class ParamReader {
 public:
  // Keeps references only, so the JSON object and the context must outlive the reader.
  ParamReader(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}

  // An absent key leaves `value` as it was, which is how the defaults in the parameter structs
  // survive. Returning the reader lets the calls be chained.
  template <class T>
  ParamReader& Read(const char* key, T& value) {
    // Recorded whether or not the key is present; FinishUnknown compares the object's keys with
    // this list.
    known_.push_back(key);
    if (json_.contains(key)) {
      // The key is on the context's path while its value is read, so that a failure in there can
      // be reported against this key.
      ctx_.Push(key);
      engine::ReadValue(json_[key], value, ctx_);
      ctx_.Pop();
    }
    return *this;
  }
  // A name from a table of names, through `lookup`.
  template <class E>
  ParamReader& ReadName(const char* key, E& value, bool (*lookup)(const std::string&, E*)) {
    // The name is read as plain text first and then translated. The second presence check matters:
    // without it an absent key would send an empty string to `lookup` and fail, instead of keeping
    // the default.
    std::string text;
    Read(key, text);
    if (json_.contains(key) && !lookup(text, &value)) {
      ctx_.Push(key);
      ctx_.Fail("unknown value '" + text + "'");
    }
    return *this;
  }
  // Must be the last call of a chain: it accepts just the keys read so far, so a parameter read
  // after it would be reported as unknown. "generator" is exempt because MeshFromJson reads it
  // without this reader.
  void FinishUnknown() {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      bool isKnown = it.key() == "generator";
      for (const std::string& k : known_) isKnown = isKnown || it.key() == k;
      if (!isKnown) {
        ctx_.Push(it.key());
        ctx_.Fail("unknown parameter");
      }
    }
  }

 private:
  const Json& json_;
  ReadContext& ctx_;
  // Grows with each Read and is searched linearly, which is enough for a handful of parameters.
  std::vector<std::string> known_;
};

// Has the signature ReadName expects of a lookup: true and `style` set on a match, false and
// `style` untouched otherwise.
bool HairByName(const std::string& name, HairStyle* style) {
  struct Entry {
    const char* name;
    HairStyle style;
  };
  static const Entry entries[] = {
      {"short", HairStyle::Short}, {"bun", HairStyle::Bun}, {"bob", HairStyle::Bob}};
  for (const Entry& e : entries)
    if (name == e.name) {
      *style = e.style;
      return true;
    }
  return false;
}

std::shared_ptr<engine::Mesh> Hat(ParamReader& r, const std::string& name) {
  HatParams p;
  r.ReadName("shape", p.shape, detail::ShapeByName)
      .Read("crownRadius", p.crownRadius)
      .Read("crownHeight", p.crownHeight)
      .Read("brimRadius", p.brimRadius)
      .Read("thickness", p.thickness)
      .Read("ovality", p.ovality)
      .Read("segments", p.segments)
      .FinishUnknown();
  return GenerateHat(p, name).mesh;
}

std::shared_ptr<engine::Mesh> Customer(ParamReader& r, const std::string& name) {
  CustomerParams p;
  r.Read("height", p.height)
      .Read("girth", p.girth)
      .ReadName("hair", p.hair, HairByName)
      .Read("skinColor", p.skinColor)
      .Read("shirtColor", p.shirtColor)
      .Read("trousersColor", p.trousersColor)
      .Read("hairColor", p.hairColor)
      .Read("shoesColor", p.shoesColor)
      .Read("featuresColor", p.featuresColor)
      .Read("segments", p.segments)
      .FinishUnknown();
  return GenerateCustomer(p, name);
}

std::shared_ptr<engine::Mesh> Workshop(ParamReader& r, const std::string& name) {
  WorkshopPart part = WorkshopPart::Floor;
  WorkshopLayout l;
  r.ReadName("part", part, WorkshopPartByName)
      .Read("floorY", l.floorY)
      .Read("halfWidth", l.halfWidth)
      .Read("backZ", l.backZ)
      .Read("frontZ", l.frontZ)
      .Read("wallHeight", l.wallHeight)
      .FinishUnknown();
  // The comparisons decide which limits are allowed: floorY of exactly -1 and frontZ of 0 are
  // refused, while halfWidth 10, backZ -8 and wallHeight 12 pass.
  if (l.floorY >= -1.0f || l.halfWidth < 10.0f || l.backZ > -8.0f || l.frontZ <= 0.0f || l.wallHeight < 12.0f)
    throw std::invalid_argument(
        "floorY: the room must enclose the table (floorY below -1, halfWidth at least 10, backZ at most -8, "
        "frontZ "
        "above 0, wallHeight at least 12)");
  // Beyond this the room's beams alone would be millions of boxes (and, far enough, a loop
  // whose step no longer moves a float).
  constexpr float MAX_REACH = 1000.0f;  // world units from the table
  // floorY and backZ are negative once the check above has passed, so they are negated to compare
  // all five as distances. A floorY of -1200 gives a reach of 1200 and is refused under its own
  // name.
  const struct {
    const char* field;
    float reach;
  } reaches[] = {{"floorY", -l.floorY},
                 {"halfWidth", l.halfWidth},
                 {"backZ", -l.backZ},
                 {"frontZ", l.frontZ},
                 {"wallHeight", l.wallHeight}};
  for (const auto& reach : reaches)
    if (reach.reach > MAX_REACH)
      throw std::invalid_argument(std::string(reach.field) +
                                  ": the room may reach at most 1000 from the table");
  return GenerateWorkshopPart(part, l, name);
}

std::shared_ptr<engine::Mesh> Tool(ParamReader& r, const std::string& name) {
  ToolParams p;
  r.ReadName("kind", p.kind, ToolKindByName).Read("length", p.length).FinishUnknown();
  return GenerateTool(p, name);
}

std::shared_ptr<engine::Mesh> Decoration(ParamReader& r, const std::string& name) {
  DecorationParams p;
  r.ReadName("kind", p.kind, DecorationKindByName)
      .Read("size", p.size)
      .Read("radius", p.radius)
      .Read("ovality", p.ovality)
      .Read("bottom", p.bottom)
      .Read("height", p.height)
      .Read("segments", p.segments)
      .FinishUnknown();
  return GenerateDecoration(p, name);
}

// One signature for all generators, so that MeshFromJson can call them through a table.
struct GeneratorEntry {
  const char* name;
  std::shared_ptr<engine::Mesh> (*make)(ParamReader&, const std::string&);
};

// A new generator needs a line here and its name in MeshGeneratorNames, which keeps a separate
// list.
const GeneratorEntry GENERATORS[] = {
    {"hat", Hat}, {"customer", Customer}, {"workshop", Workshop}, {"tool", Tool}, {"decoration", Decoration}};

}  // namespace

// The list ends with nullptr instead of carrying a count; callers walk it until they meet that
// entry. It is static, so the pointer stays valid.
const char* const* MeshGeneratorNames() {
  static const char* const names[] = {"hat", "customer", "workshop", "tool", "decoration", nullptr};
  return names;
}

std::shared_ptr<engine::Mesh> MeshFromJson(const Json& json, const std::string& file,
                                           const std::string& name) {
  ReadContext ctx(file, nullptr);
  // The shape of the object is checked before it is indexed, and "generator" must be a string
  // before it is fetched as one.
  if (!json.is_object()) ctx.Fail("expected an object of generator parameters");
  if (!json.contains("generator") || !json["generator"].is_string()) {
    ctx.Push("generator");
    ctx.Fail("missing: the name of a mesh generator");
  }
  std::string generator = json["generator"].get<std::string>();
  for (const GeneratorEntry& e : GENERATORS) {
    if (generator != e.name) continue;
    ParamReader reader(json, ctx);
    // The try covers reading, generating and validating, so an std::invalid_argument from any of
    // these steps gets the file's name in front.
    try {
      std::shared_ptr<engine::Mesh> mesh = e.make(reader, name);
      mesh->Validate();
      return mesh;
    } catch (const std::invalid_argument& bad) {
      // Generators name the parameter first: "<field>: <what is wrong>".
      throw engine::ContentError(file + ": " + bad.what());
    }
  }
  // Reached only when no table entry matched, since a match returns or throws inside the loop.
  ctx.Push("generator");
  ctx.Fail("unknown generator '" + generator + "'");
}

void RegisterMeshAssets(engine::Resources& resources) {
  resources.RegisterAssetLoader<engine::Mesh>(
      "mesh", [](const std::string& name, engine::Resources& r) -> std::shared_ptr<engine::Mesh> {
        // The asset name becomes a path relative to the assets: "fedora" gives
        // "meshes/fedora.json". The JSON is read by that path, while errors show the one from
        // AssetPath.
        std::string file = "meshes/" + name + ".json";
        return MeshFromJson(r.ReadJson(file), r.AssetPath(file), name);
      });
}

}  // namespace content
