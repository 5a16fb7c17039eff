/*
 * Draws the 2D layer over the target, in pixel coordinates. Render collects the outermost
 * canvases, and Walk goes down each tree turning images and texts into coloured, textured
 * triangles in vertices_, split into batches_ by texture and clip. Flush uploads the vertices once
 * and draws the batches in order, so what is added later lies on top. Use must select a batch
 * before Triangle adds to it. RenderFrameGraph shares both lists and stats_, and ends in the same
 * Flush.
 */
#include "engine/render/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Font.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateOverlay.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::gl {
namespace {

constexpr float PI = 3.14159265358979f;

// Keeps a nested canvas out of roots_: the walk from the outer canvas reaches it already, and a
// second walk would draw it twice. A disabled canvas above does not count.
bool HasCanvasAbove(const Transform& transform) {
  for (const Transform* t = transform.parent(); t != nullptr; t = t->parent())
    if (const auto* canvas = t->gameObject().GetComponent<ui::Canvas>())
      if (canvas->enabled()) return true;
  return false;
}

// Maps normalised points of a rectangle (0..1 on both axes) to screen pixels and to uv.
struct RectMap {
  glm::mat4 toWorld{1.0f};
  Rect local;
  glm::vec2 uvMin{0.0f}, uvSize{1.0f};
  glm::vec2 Position(glm::vec2 f) const {
    return glm::vec2(toWorld * glm::vec4(local.min + f * local.size, 0.0f, 1.0f));
  }
  glm::vec2 Uv(glm::vec2 f) const { return uvMin + f * uvSize; }
};

// The point where a ray from the centre, `angle` radians clockwise from straight up,
// leaves the unit square (normalised coordinates).
glm::vec2 SquareEdge(float angle) {
  glm::vec2 d{std::sin(angle), std::cos(angle)};
  // Dividing by the larger component puts the point on an edge: angle 0 gives (0.5, 1), a quarter
  // of PI the corner (1, 1). That component is at least about 0.7, so it is never zero.
  float reach = std::max(std::fabs(d.x), std::fabs(d.y));
  return glm::vec2(0.5f) + d * (0.5f / reach);
}

}  // namespace

// The vertex array records the buffer bound at each glVertexAttribPointer call, so vbo_ is bound
// first. The locations are those GlProgramCache binds before linking. The UI program itself is
// fetched only in Flush, once there are vertices to draw.
GlUiRenderer::GlUiRenderer(GlProgramCache& programs, TextureName textureName)
    : programs_(programs), textureName_(std::move(textureName)), shader_(std::make_shared<Shader>("UI")) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(ATTR_POSITION);
  glVertexAttribPointer(ATTR_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(ATTR_UV);
  glVertexAttribPointer(ATTR_UV, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(ATTR_COLOR);
  glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlUiRenderer::~GlUiRenderer() {
  // Owned by the device, which is destroyed while its context is current.
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

void GlUiRenderer::Render(Engine& engine, glm::ivec2 targetSize) {
  stats_ = Stats{};
  vertices_.clear();
  batches_.clear();
  roots_.clear();
  for (ui::Canvas* canvas : ui::Canvas::EnabledCanvases(engine))
    if (!HasCanvasAbove(canvas->transform())) roots_.push_back(canvas);
  // Stable, so canvases with equal sortingOrder keep the order EnabledCanvases gave them; higher
  // orders are walked later and end up on top.
  std::stable_sort(roots_.begin(), roots_.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  Clip screen{{0, 0}, targetSize};
  for (ui::Canvas* canvas : roots_) Walk(canvas->transform(), screen);
  if (const ui::ImmediateOverlay* overlay = ui::ImmediateOverlay::Of(engine)) AddOverlay(*overlay, screen);
  Flush(targetSize);
}

// An object's own graphics are added before its children's, so children cover their parent. The
// clip is a copy: a mask narrows it for the children, not for siblings or for the object's own
// graphics. An object without a RectTransform adds nothing itself, but its children are still
// visited.
void GlUiRenderer::Walk(const Transform& transform, Clip clip) {
  const GameObject& object = transform.gameObject();
  if (!object.activeSelf()) return;
  const auto* rect = dynamic_cast<const RectTransform*>(&transform);
  bool masks = false;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    Component* c = component.get();
    if (rect != nullptr) {
      if (auto* image = dynamic_cast<ui::Image*>(c)) {
        AddImage(*image, *rect, clip);
        continue;
      }
      if (auto* text = dynamic_cast<ui::Text*>(c)) {
        AddText(*text, *rect, clip);
        continue;
      }
      if (auto* raw = dynamic_cast<ui::RawImage*>(c)) {
        AddRawImage(*raw, *rect, clip);
        continue;
      }
    }
    if (dynamic_cast<ui::RectMask*>(c) != nullptr) masks = true;
  }
  if (masks && rect != nullptr) {
    // Pixels whose centres lie inside the rectangle.
    Rect r = rect->worldRect();
    // A low edge of 10.4 rounds to 10, since pixel 10 has its centre at 10.5, inside; 10.6 rounds
    // to 11. The high edge is exclusive: 20.6 gives 21 and keeps pixel 20.
    glm::ivec2 lo{static_cast<int>(std::lround(r.min.x)), static_cast<int>(std::lround(r.min.y))};
    glm::ivec2 hi{static_cast<int>(std::lround(r.max().x)), static_cast<int>(std::lround(r.max().y))};
    // Nested masks intersect: a clip from 0 to 100 and a mask from 40 to 160 leave 40 to 100.
    // Masks that lie apart leave max below min, a negative size that glScissor rejects, hence the
    // return below.
    clip.min = glm::max(clip.min, lo);
    clip.max = glm::min(clip.max, hi);
  }
  if (clip.empty()) return;  // nothing below can show
  for (const Transform* child : transform.children()) Walk(*child, clip);
}

void GlUiRenderer::AddImage(const ui::Image& image, const RectTransform& rect, const Clip& clip) {
  glm::vec4 color = image.drawColor();
  if (color.a <= 0.0f || clip.empty()) return;
  bool filled = image.type() == ui::ImageType::Filled;
  float amount = filled ? image.fillAmount() : 1.0f;
  if (amount <= 0.0f) return;

  RectMap map;
  map.toWorld = rect.localToWorldMatrix();
  map.local = rect.rect();
  // Off the clip entirely: nothing to add.
  Rect world = rect.worldRect();
  if (world.max().x <= static_cast<float>(clip.min.x) || world.min.x >= static_cast<float>(clip.max.x) ||
      world.max().y <= static_cast<float>(clip.min.y) || world.min.y >= static_cast<float>(clip.max.y))
    return;

  const TextureBase* texture = nullptr;
  if (std::shared_ptr<const Sprite> sprite = image.sprite(); sprite && sprite->texture) {
    texture = sprite->texture.get();
    glm::vec2 size{static_cast<float>(sprite->texture->width()),
                   static_cast<float>(sprite->texture->height())};
    // A 64 by 64 sprite at (128, 0) in a 256 by 256 texture gives uvMin (0.5, 0) and uvSize (0.25,
    // 0.25). If any size is zero the uv stays 0 to 1, which also avoids dividing by zero.
    if (size.x > 0.0f && size.y > 0.0f && sprite->rectSize.x > 0.0f && sprite->rectSize.y > 0.0f) {
      map.uvMin = sprite->rectMin / size;
      map.uvSize = sprite->rectSize / size;
    }
  }
  // Without a sprite texture the pointer is null, which stands for the white texture, so the image
  // is a plain coloured rectangle.
  Use(textureName_(texture), clip);
  auto vertex = [&](glm::vec2 f) { return Vertex{map.Position(f), map.Uv(f), color}; };
  auto quad = [&](glm::vec2 lo, glm::vec2 hi) {
    Vertex a = vertex(lo), b = vertex({hi.x, lo.y}), c = vertex(hi), d = vertex({lo.x, hi.y});
    Triangle(a, b, c);
    Triangle(a, c, d);
  };

  if (!filled || amount >= 1.0f) {
    quad({0, 0}, {1, 1});
  } else if (image.fillMethod() == ui::FillMethod::Horizontal) {
    // Position and uv are cut by the same fraction, so the art is cropped, not squeezed: 0.25
    // shows the left quarter of the sprite on the left quarter of the rectangle.
    quad({0, 0}, {amount, 1});
  } else if (image.fillMethod() == ui::FillMethod::Vertical) {
    quad({0, 0}, {1, amount});
  } else {
    // Radial: a fan around the centre, clockwise from the top edge's middle, with a point at
    // every corner it passes so the wedge keeps to the rectangle.
    float end = amount * 2.0f * PI;
    Vertex centre = vertex({0.5f, 0.5f});
    Vertex previous = vertex(SquareEdge(0.0f));
    for (int corner = 0; corner < 4; ++corner) {
      // Corners lie at 45, 135, 225 and 315 degrees whatever the rectangle's shape, because angles
      // are measured in the unit square. With amount 0.5, end is 180 degrees: two corners are
      // passed and the last triangle closes at the bottom edge's middle.
      float angle = (0.25f + 0.5f * static_cast<float>(corner)) * PI;
      if (angle >= end) break;
      Vertex next = vertex(SquareEdge(angle));
      Triangle(centre, previous, next);
      previous = next;
    }
    Triangle(centre, previous, vertex(SquareEdge(end)));
  }
}

void GlUiRenderer::AddRawImage(const ui::RawImage& image, const RectTransform& rect, const Clip& clip) {
  glm::vec4 color = image.color;
  // Unlike an Image, a RawImage without a texture draws nothing.
  if (color.a <= 0.0f || clip.empty() || !image.texture) return;
  RectMap map;
  map.toWorld = rect.localToWorldMatrix();
  map.local = rect.rect();
  Use(textureName_(image.texture.get()), clip);
  Vertex a{map.Position({0, 0}), {0, 0}, color}, b{map.Position({1, 0}), {1, 0}, color};
  Vertex c{map.Position({1, 1}), {1, 1}, color}, d{map.Position({0, 1}), {0, 1}, color};
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void GlUiRenderer::AddText(ui::Text& text, const RectTransform& rect, const Clip& clip) {
  glm::vec4 color = text.drawColor();
  if (color.a <= 0.0f || clip.empty() || text.text().empty()) return;
  const TextLayout& layout = text.Layout();
  if (layout.quads.empty() || !layout.atlas) return;
  // Quads are in the rectangle's units from its bottom-left corner, baked at their size on
  // screen: through the transform they land at that size. The origin is moved to a whole
  // pixel so the glyphs' texels meet pixels one to one.
  glm::mat4 toWorld = rect.localToWorldMatrix();
  glm::vec2 origin = rect.rect().min;
  glm::vec2 screenOrigin = glm::vec2(toWorld * glm::vec4(origin, 0.0f, 1.0f));
  // One shift serves the whole text: an origin at 100.3 moves every glyph by -0.3, so the spacing
  // of the layout is kept.
  glm::vec2 snap = glm::round(screenOrigin) - screenOrigin;
  auto at = [&](glm::vec2 p) { return glm::vec2(toWorld * glm::vec4(origin + p, 0.0f, 1.0f)) + snap; };
  Use(textureName_(layout.atlas.get()), clip);
  for (const GlyphQuad& q : layout.quads) {
    Vertex a{at(q.min), q.uvMin, color};
    Vertex b{at({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, color};
    Vertex c{at(q.max), q.uvMax, color};
    Vertex d{at({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, color};
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
}

void GlUiRenderer::AddOverlay(const ui::ImmediateOverlay& overlay, const Clip& clip) {
  // Above every canvas, in the order issued: quads in the white texture, texts in their atlas.
  for (const ui::ImmediateOverlay::Item& item : overlay.Items()) {
    if (item.color.a <= 0.0f) continue;
    if (item.text == nullptr) {
      Use(textureName_(nullptr), clip);
      glm::vec2 lo = item.rect.min, hi = item.rect.max();
      Vertex a{lo, {0, 0}, item.color}, b{{hi.x, lo.y}, {1, 0}, item.color};
      Vertex c{hi, {1, 1}, item.color}, d{{lo.x, hi.y}, {0, 1}, item.color};
      Triangle(a, b, c);
      Triangle(a, c, d);
      continue;
    }
    if (!item.text->atlas || item.text->quads.empty()) continue;
    Use(textureName_(item.text->atlas.get()), clip);
    glm::vec2 origin = glm::round(item.rect.min);
    for (const GlyphQuad& q : item.text->quads) {
      Vertex a{origin + q.min, q.uvMin, item.color};
      Vertex b{origin + glm::vec2(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, item.color};
      Vertex c{origin + q.max, q.uvMax, item.color};
      Vertex d{origin + glm::vec2(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, item.color};
      Triangle(a, b, c);
      Triangle(a, c, d);
    }
  }
}

// Only the last batch can be extended. Adding to an earlier one with the same texture would change
// what covers what, so an image, a text and the same image again make three batches.
void GlUiRenderer::Use(GLuint texture, const Clip& clip) {
  if (!batches_.empty() && batches_.back().texture == texture && batches_.back().clip == clip) return;
  Batch batch;
  batch.texture = texture;
  batch.clip = clip;
  batch.first = static_cast<GLint>(vertices_.size());
  batches_.push_back(batch);
}

void GlUiRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  batches_.back().count += 3;
}

void GlUiRenderer::Flush(glm::ivec2 targetSize) {
  if (vertices_.empty()) return;
  const GlProgram& program = programs_.Get(*shader_, {}, nullptr);
  if (program.program == 0) return;  // the cache has logged why
  glUseProgram(program.program);
  // One unit is a pixel, with the origin at the bottom left and y up. glScissor uses the same
  // convention, so clips reach it unconverted. Of the program's uniforms only the projection is
  // set here; listed fallbacks are not applied.
  glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(targetSize.x), 0.0f, static_cast<float>(targetSize.y));
  for (const GlUniform& u : program.uniforms)
    if (u.standard == StandardUniform::Projection)
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(projection));

  std::size_t bytes = vertices_.size() * sizeof(Vertex);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // capacity_ is in bytes and at least doubles: from 10000, a need of 12000 allocates 20000 and
  // one of 25000 allocates 25000. The buffer keeps its name, so the pointers recorded in vao_ stay
  // valid.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

  // Order alone decides what covers what, and a mirrored rectangle has its winding reversed, so
  // neither depth nor facing may reject triangles.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The art is straight alpha; the target's alpha accumulates coverage.
  glEnable(GL_BLEND);
  // With ONE as the source factor for alpha, 0.5 over 0.5 gives 0.75; SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // GlProgramCache numbers samplers from 0, so the shader's first sampler reads this unit.
  glActiveTexture(GL_TEXTURE0);
  GLuint boundTexture = 0;
  // A box no visible batch can have, so the first one drawn sets the scissor.
  Clip boundClip{{0, 0}, {-1, -1}};
  for (const Batch& batch : batches_) {
    if (batch.count == 0) continue;
    if (batch.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      boundTexture = batch.texture;
    }
    if (!(batch.clip == boundClip)) {
      glScissor(batch.clip.min.x, batch.clip.min.y, batch.clip.max.x - batch.clip.min.x,
                batch.clip.max.y - batch.clip.min.y);
      boundClip = batch.clip;
    }
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++stats_.drawCalls;
  }
  stats_.vertices = static_cast<int>(vertices_.size());
  // The scissor box and the depth mask also affect clears, so both are put back. Depth test and
  // culling stay off; whoever draws next sets what it needs.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl
