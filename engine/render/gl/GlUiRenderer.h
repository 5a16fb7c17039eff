// Internal to the GL device, not API: draws the screen-space UI over the frame. Walks the
// enabled root canvases, collects their images and texts as triangles in one dynamic vertex
// buffer, and draws them in order, one draw call per run of the same texture and clip.
// Owns that buffer and its vertex array; knows nothing of the platform or of game code.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/render/FrameGraph.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Canvas;
class Image;
class ImmediateOverlay;
class RawImage;
class Text;
}  // namespace engine::ui

namespace engine {
class Font;
class RectTransform;
}  // namespace engine

namespace engine::gl {

class GlProgramCache;

class GlUiRenderer {
 public:
  // The GL name of a texture, uploaded if needed; the white texture for null.
  using TextureName = std::function<GLuint(const TextureBase*)>;

  GlUiRenderer(GlProgramCache& programs, TextureName textureName);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Draws every enabled root canvas of `engine` into the bound target (screen pixels, origin
  // bottom-left), lowest sortingOrder first, ties in enabling order. A canvas below another
  // canvas is drawn in place as part of its parent's walk; its own sortingOrder is not used.
  void Render(Engine& engine, glm::ivec2 targetSize);

  // What the last Render drew, for tests and benchmarks.
  struct Stats {
    int drawCalls = 0;
    int vertices = 0;
  };
  const Stats& lastFrame() const { return stats_; }
  // Draws the frame-time graph into the bound target over what is there; its label in
  // `font` (none when null). Leaves lastFrame() to the UI.
  void RenderFrameGraph(const FrameGraph& graph, glm::ivec2 targetSize, Font* font);
  // Bytes of the vertex buffer's storage.
  std::int64_t bufferBytes() const { return static_cast<std::int64_t>(capacity_); }

 private:
  struct Vertex {
    glm::vec2 position{0.0f};  // screen pixels
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // straight alpha
  };
  // Scissor box in target pixels, max exclusive.
  struct Clip {
    glm::ivec2 min{0};
    glm::ivec2 max{0};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool operator==(const Clip& o) const { return min == o.min && max == o.max; }
  };
  struct Batch {
    GLuint texture = 0;
    Clip clip;
    GLint first = 0;
    GLsizei count = 0;
  };

  void Walk(const Transform& transform, Clip clip);
  void AddImage(const ui::Image& image, const RectTransform& rect, const Clip& clip);
  void AddText(ui::Text& text, const RectTransform& rect, const Clip& clip);
  void AddOverlay(const ui::ImmediateOverlay& overlay, const Clip& clip);
  // A whole texture (a render texture a camera draws into) over the rectangle.
  void AddRawImage(const ui::RawImage& image, const RectTransform& rect, const Clip& clip);
  // Starts or continues the batch for `texture` and `clip`; the caller appends vertices.
  void Use(GLuint texture, const Clip& clip);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // An untextured axis-aligned rectangle in screen pixels (the current batch's texture).
  void Rectangle(glm::vec2 min, glm::vec2 max, glm::vec4 color);
  void Flush(glm::ivec2 targetSize);

  GlProgramCache& programs_;
  TextureName textureName_;
  std::shared_ptr<Shader> shader_;
  GLuint vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;  // bytes of vbo_'s storage

  // Reused every frame so that drawing allocates nothing once warmed up.
  std::vector<ui::Canvas*> roots_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  Stats stats_;
};

}  // namespace engine::gl
