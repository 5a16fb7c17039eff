/*
 * Connects rendering content to the type registry and the resource store. RegisterRenderTypes
 * hands over the component types and the loader functions, each of which builds one asset from its
 * name. Loaders lean on Resources for what an asset refers to: a material is read through a
 * context that carries it, and a sprite loads the texture of its own name.
 */
#include "engine/render/RenderTypes.h"

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLoader.h"

namespace engine {

namespace {

// Only checks that both stage files can be opened, so a missing one is reported at load time; the
// returned Shader is built from the name alone. For "lit" these are shaders/lit.vert and
// shaders/lit.frag.
std::shared_ptr<Shader> LoadShader(const std::string& name, Resources& resources) {
  for (const char* stage : {".vert", ".frag"}) {
    std::ifstream in(resources.AssetPath("shaders/" + name + stage));
    if (!in) throw ContentError(resources.AssetPath("shaders/" + name + stage) + ": file not found");
  }
  return std::make_shared<Shader>(name);
}

// {"shader": name, "renderQueue": n, "cullBackFaces": bool, "floats": {..}, "colors": {..},
//  "vectors": {..}, "textures": {property: texture name}, "keywords": [..]}
std::shared_ptr<Material> LoadMaterial(const std::string& name, Resources& resources) {
  std::string file = "materials/" + name + ".json";
  Json json = resources.ReadJson(file);
  ReadContext ctx(resources.AssetPath(file), &resources);
  if (!json.is_object()) ctx.Fail("expected an object");
  std::shared_ptr<Shader> shader;
  // The shader is read ahead of the other fields because the Material is constructed from it. An
  // absent key is read as a null value. Each Push is paired with a Pop, so that ctx stands at the
  // field being read when something fails.
  ctx.Push("shader");
  ReadValue(json.value("shader", Json()), shader, ctx);
  if (!shader) ctx.Fail("a material needs a shader");
  ctx.Pop();
  auto material = std::make_shared<Material>(shader, name);
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    ctx.Push(key);
    // Already read above; this empty branch keeps the key from being rejected as unknown.
    if (key == "shader") {
    } else if (key == "renderQueue") {
      // A value of 3000 or more also makes the material count as transparent.
      ReadValue(it.value(), material->renderQueue, ctx);
    } else if (key == "cullBackFaces") {
      ReadValue(it.value(), material->cullBackFaces, ctx);
    } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
      if (!it.value().is_object()) ctx.Fail("expected an object of properties");
      for (auto p = it.value().begin(); p != it.value().end(); ++p) {
        ctx.Push(p.key());
        if (key == "floats") {
          float v = 0.0f;
          ReadValue(p.value(), v, ctx);
          material->SetFloat(p.key(), v);
        } else if (key == "textures") {
          std::shared_ptr<Texture> texture;
          ReadValue(p.value(), texture, ctx);
          material->SetTexture(p.key(), texture);
        } else {
          // Colors and vectors end up in the same map of the material, so a property named in both
          // sections keeps the value visited last.
          glm::vec4 v{0.0f};
          ReadValue(p.value(), v, ctx);
          material->SetVector(p.key(), v);
        }
        ctx.Pop();
      }
    } else if (key == "keywords") {
      std::vector<std::string> keywords;
      ReadValue(it.value(), keywords, ctx);
      for (const auto& k : keywords) material->EnableKeyword(k);
    } else {
      // Unknown keys are an error, so a misspelt field name does not pass unnoticed.
      ctx.Fail("unknown field");
    }
    ctx.Pop();
  }
  return material;
}

// A sprite by name is the whole texture of that name, pivot in the centre.
std::shared_ptr<Sprite> LoadSprite(const std::string& name, Resources& resources) {
  // The pivot is not set here and stays as a new Sprite has it. A 64 by 32 texture gives a
  // rectSize of {64, 32}.
  auto sprite = std::make_shared<Sprite>(name);
  sprite->texture = resources.LoadAsset<Texture>(name);
  sprite->rectSize = {static_cast<float>(sprite->texture->width()),
                      static_cast<float>(sprite->texture->height())};
  return sprite;
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& types, Resources& resources) {
  types.RegisterComponent<Camera>("Camera");
  types.RegisterComponent<MeshFilter>("MeshFilter");
  types.RegisterComponent<MeshRenderer>("MeshRenderer");
  types.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  resources.RegisterAssetLoader<Shader>("shader", LoadShader);
  resources.RegisterAssetLoader<Material>("material", LoadMaterial);
  RegisterTextureLoader(resources);
  resources.RegisterAssetLoader<Sprite>("sprite", LoadSprite);
}

}  // namespace engine
