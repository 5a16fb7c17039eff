/*
 * Draws meshes, blits and a frame-graph overlay with OpenGL ES 3, keeping the GPU copies of meshes
 * and textures in slots on the assets themselves. BeginFrame waits on the last frame's fence,
 * resets the counters and selects the screen; draws then prepare what they use, uploading when a
 * version has changed; EndFrame closes the timer and sets the next fence. The bound target, its
 * liveness token, the scissor and the camera matrices are shared by the methods, so code that
 * rebinds a framebuffer must restore it or go through BindTarget. The constructor already calls
 * GL, so a context must be current before it runs.
 */
#include "engine/render/gl/GlDevice.h"

#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlProgramCache.h"

namespace engine::gl {
namespace {

// Returns a raw name that the caller has to delete, and leaves the texture bound on the active
// unit.
GLuint MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  GLuint texture = 0;
  const std::uint8_t pixel[4] = {r, g, b, a};
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

// glGetString gives null on an error, and building a string from null would be undefined.
std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

// Sampler settings live in the texture object, so GL is called only when they differ from those
// last applied. A false `sampled` forces the calls, because the remembered values then mean
// nothing. When it does call GL, the texture stays bound on the active unit; otherwise no binding
// changes.
void ApplySampler(GlTexture& t, FilterMode filter, WrapMode wrap) {
  if (t.sampled && t.filter == filter && t.wrap == wrap) return;
  glBindTexture(GL_TEXTURE_2D, t.texture);
  GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
  t.filter = filter;
  t.wrap = wrap;
  t.sampled = true;
}

}  // namespace

// The token is both the byte counter for GPU memory and the sign that this device is alive. The
// program cache takes it, so the class must declare token_ before programs_.
GlDevice::GlDevice(Resources& resources, Options options)
    : resources_(resources),
      options_(options),
      token_(std::make_shared<GlMemory>()),
      programs_(std::make_unique<GlProgramCache>(resources, token_)) {
  description_ = GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
  GLint renderbufferSide = 0, textureSide = 0, viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSide);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  // A screen side has to fit all four limits, so the smallest counts: 16384, 8192, 16384 and 16384
  // give 8192.
  maxScreenSide_ = std::min({renderbufferSide, textureSide, viewport[0], viewport[1]});
  whiteTexture_ = MakeSolidTexture(255, 255, 255, 255);
  blackTexture_ = MakeSolidTexture(0, 0, 0, 0);
  // With the usual 2c - 1 decoding this is about (0, 0, 1), a normal pointing straight out, so a
  // missing bump map leaves the surface flat.
  bumpTexture_ = MakeSolidTexture(128, 128, 255, 255);
  copyShader_ = std::make_shared<Shader>("Copy");
  copyMaterial_ = std::make_shared<Material>(copyShader_, "Copy");
  // One triangle covering the whole target; positions are clip space, uv 0..1 on screen.
  fullScreenTriangle_ = std::make_shared<Mesh>("FullScreenTriangle");
  // The corners at 3 lie outside clip space and are clipped away. Along an edge x runs from -1 to
  // 3 while u runs from 0 to 2, so u is exactly 1 at the screen's edge, x = 1.
  fullScreenTriangle_->vertices = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
  fullScreenTriangle_->uv = {{0, 0}, {2, 0}, {0, 2}};
  fullScreenTriangle_->indices = {0, 1, 2};
  fullScreenTriangle_->MarkChanged();
  particleQuads_ = std::make_shared<Mesh>("ParticleQuads");
  ui_ = std::make_unique<GlUiRenderer>(*programs_, [this](const TextureBase* texture) -> GLuint {
    // Uploads bind on the active unit; the UI draws from unit 0.
    glActiveTexture(GL_TEXTURE0);
    // An unchanged texture binds nothing here, so what counts is the returned name, not the
    // binding.
    GlTexture* t = texture != nullptr ? PrepareTexture(*texture) : nullptr;
    return t != nullptr ? t->texture : whiteTexture_;
  });
  // Rows are packed without padding in both directions; under the default alignment of 4, a
  // one-channel row of 5 bytes would be taken as 8.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLint extensionCount = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensionCount);
  // Names are compared whole, so an extension whose name merely contains this one does not match.
  for (GLint i = 0; i < extensionCount; ++i) {
    const GLubyte* extension = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
    if (extension != nullptr &&
        std::string(reinterpret_cast<const char*>(extension)) == "GL_EXT_disjoint_timer_query")
      hasGpuTimer_ = true;
  }
  if (hasGpuTimer_) glGenQueries(TIMER_QUERIES, timerQueries_);
}

GlDevice::~GlDevice() {
  // Meshes, textures and shaders may outlive the device: they see the token expire and
  // leave their names to the context's teardown.
  ui_.reset();
  // The device's own assets go while the token still lives, so their GL names still count as owned
  // when they are dropped.
  fullScreenTriangle_.reset();
  particleQuads_.reset();
  copyMaterial_.reset();
  copyShader_.reset();
  token_.reset();
  GLuint textures[3] = {whiteTexture_, blackTexture_, bumpTexture_};
  glDeleteTextures(3, textures);
  if (frameFence_ != nullptr) glDeleteSync(frameFence_);
  if (hasGpuTimer_) glDeleteQueries(TIMER_QUERIES, timerQueries_);
  // Without an offscreen screen these names are still 0, which the delete calls ignore.
  glDeleteFramebuffers(1, &screenFramebuffer_);
  glDeleteRenderbuffers(1, &screenColor_);
  glDeleteRenderbuffers(1, &screenDepth_);
}

// The key decides, not the text: the first report under a key is logged and later ones are dropped
// even if they read differently. A problem met in every frame thus gives one line.
void GlDevice::ErrorOnce(const std::string& key, const std::string& text) {
  if (reported_.insert(key).second) Log::Error(text);
}

// When waiting is allowed, this keeps the CPU from running more than a frame ahead of the GPU. The
// fence from EndFrame is used once and deleted; without one, as in the first frame, the wait
// counts as 0 ms.
void GlDevice::WaitForPreviousFrame() {
  lastWaitMilliseconds_ = 0.0;
  if (frameFence_ == nullptr) return;
  const auto start = std::chrono::steady_clock::now();
  // Bounded, so a lost context cannot hang the loop; one frame never takes this long.
  const GLuint64 timeout = options_.canWaitForGpu ? 2'000'000'000 : 0;  // nanoseconds
  // The flush bit makes sure the fence itself has been submitted, since it could not signal
  // otherwise. With a timeout of 0 this is only a poll, and its expiry is not reported.
  GLenum waited = glClientWaitSync(frameFence_, GL_SYNC_FLUSH_COMMANDS_BIT, timeout);
  if (waited == GL_WAIT_FAILED || (waited == GL_TIMEOUT_EXPIRED && options_.canWaitForGpu))
    ErrorOnce("fence", "GL device: the previous frame did not finish within 2 s; drawing on without waiting");
  glDeleteSync(frameFence_);
  frameFence_ = nullptr;
  lastWaitMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs after WaitForPreviousFrame, when the result is likely to be ready. It asks for availability
// first, so a late result gives -1 for this frame instead of a stall.
void GlDevice::ReadGpuTimer() {
  if (!hasGpuTimer_ || timerFrames_ == 0) return;
  // The oldest query still out: its frame has finished once the fence says so.
  GLuint query = timerQueries_[(timerFrames_ - 1) % TIMER_QUERIES];
  GLuint available = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
  GLint disjoint = 0;
  // Reading this flag also resets it. When set, something such as a clock change has made the
  // timings since the last read meaningless.
  glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
  if (available == 0 || disjoint != 0) {
    lastGpuMilliseconds_ = -1.0;
    return;
  }
  GLuint nanoseconds = 0;  // a 32-bit result holds frames of up to 4 s
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &nanoseconds);
  // A saturated result (llvmpipe gives one for the frame that made the screen) says nothing.
  lastGpuMilliseconds_ = nanoseconds == ~GLuint{0} ? -1.0 : static_cast<double>(nanoseconds) / 1e6;
}

void GlDevice::BeginFrame(glm::ivec2 screenSize) {
  WaitForPreviousFrame();
  ReadGpuTimer();
  // Elapsed-time queries cannot nest, so a BeginFrame without an EndFrame before it keeps the
  // running query.
  if (hasGpuTimer_ && !isTiming_) {
    // The queries form a ring: with n finished, this frame uses slot n % TIMER_QUERIES. EndFrame
    // raises the count to n + 1, and ReadGpuTimer then looks at (n + 1) - 1, the same slot.
    glBeginQuery(GL_TIME_ELAPSED_EXT, timerQueries_[timerFrames_ % TIMER_QUERIES]);
    isTiming_ = true;
  }
  stats_.drawCalls = stats_.culled = stats_.clears = stats_.textureUploads = 0;
  stats_.drawnMeshes.clear();  // keeps its storage: a frame allocates nothing here
  // A scissor from the last frame does not carry over; whoever needs one sets it again.
  hasScissor_ = false;
  // A side of 0 or less becomes 1, so that storage can be made for it.
  screenSize = glm::max(screenSize, glm::ivec2(1));
  // Storage is remade only when the size changes. A size that failed is not tried again in the
  // next frame, because screenSize_ takes it below in either case.
  if (options_.offscreenScreen && screenSize != screenSize_) {
    if (screenFramebuffer_ == 0) {
      glGenFramebuffers(1, &screenFramebuffer_);
      glGenRenderbuffers(1, &screenColor_);
      glGenRenderbuffers(1, &screenDepth_);
    }
    const std::string size = std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y);
    if (screenSize.x > maxScreenSide_ || screenSize.y > maxScreenSide_) {
      // Storage beyond the limits fails (or is not even tried by some drivers): say why.
      isScreenComplete_ = false;
      ErrorOnce("screen", "GL device: no screen of " + size + " pixels: this context allows at most " +
                              std::to_string(maxScreenSide_) + " a side");
    } else {
      glBindRenderbuffer(GL_RENDERBUFFER, screenColor_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, screenSize.x, screenSize.y);
      // 8 bytes a pixel, 4 for each buffer: 1920x1080 counts 16,588,800. The cast comes first so
      // that the product is computed in 64 bits.
      screenBytes_ = static_cast<std::int64_t>(screenSize.x) * screenSize.y * 8;  // RGBA8 and 24-bit depth
      glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, screenSize.x, screenSize.y);
      glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
      isScreenComplete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      if (!isScreenComplete_)
        ErrorOnce("screen",
                  "GL device: the offscreen screen framebuffer of " + size + " pixels is incomplete");
    }
  }
  screenSize_ = screenSize;
  // Draws made before SetViewProjection use identity, not the last frame's camera.
  view_ = projection_ = glm::mat4(1.0f);
  cameraPos_ = glm::vec3(0.0f);
  // Has to follow the assignment of screenSize_, which BindTarget copies into the target size and
  // the viewport. It also drops a render texture left bound by the last frame.
  BindTarget(nullptr);
  // A frame without cameras shows black rather than whatever the storage held; a camera that
  // clears the whole screen first makes that clear unneeded, so it waits until something
  // else touches the screen.
  isScreenClearPending_ = true;
}

// Performs the black clear that BeginFrame put off. It runs before the screen is drawn to or read
// and at the frame's end; after the first call in a frame the others return at once.
void GlDevice::ClearPendingScreen() {
  if (!isScreenClearPending_) return;
  isScreenClearPending_ = false;
  // The screen may not be the bound target (a read-back while a texture is bound).
  const bool isElsewhere = target_ != nullptr;
  if (isElsewhere) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, options_.offscreenScreen ? screenFramebuffer_ : 0);
  // glClear obeys the scissor and the write masks, so state left by an earlier draw could limit it
  // to a rectangle or keep depth from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ++stats_.clears;
  // target_ does not own the texture, so the pointer is followed only while the token shows that
  // its storage still exists.
  if (isElsewhere && !targetAlive_.expired())
    if (auto* bound = dynamic_cast<GlTexture*>(target_->device.get()))
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bound->framebuffer);
}

// The pending clear comes first, so a frame that drew nothing still ends with a black screen.
void GlDevice::EndFrame() {
  ClearPendingScreen();
  if (isTiming_) {
    glEndQuery(GL_TIME_ELAPSED_EXT);
    isTiming_ = false;
    // Counted only once the query has ended, so ReadGpuTimer does not ask for one still running.
    ++timerFrames_;
  }
  // This overwrites the handle, so a BeginFrame, which waits on the old fence and deletes it, must
  // come between two calls.
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Hands the commands to the GPU now; otherwise they could sit queued while the CPU prepares the
  // next frame.
  glFlush();
}

// The times are those taken by the latest BeginFrame, with a GPU time of -1 when the query gave
// nothing usable; the byte counts are current.
GpuFrameInfo GlDevice::gpuFrameInfo() const {
  GpuFrameInfo info;
  info.hasGpuTimer = hasGpuTimer_;
  info.gpuMilliseconds = lastGpuMilliseconds_;
  info.waitMilliseconds = lastWaitMilliseconds_;
  GlMemory held = memory();
  info.textureBytes = held.textureBytes;
  info.bufferBytes = held.bufferBytes;
  return info;
}

// The font is loaded on first use and kept. After a failure the flag prevents a new attempt in
// each frame, and the renderer is given a null font.
void GlDevice::RenderFrameGraph(const FrameGraph& graph) {
  if (!graphFont_ && !graphFontFailed_) {
    try {
      graphFont_ = Font::Load(resources_, "DejaVuSans");
    } catch (const std::exception& e) {
      graphFontFailed_ = true;
      ErrorOnce("graph-font", std::string("GL device: the frame graph's label has no font: ") + e.what());
    }
  }
  BindTarget(nullptr);
  // Done before the graph is drawn, because a clear made later would wipe it.
  ClearPendingScreen();
  ui_->RenderFrameGraph(graph, targetSize_, graphFont_.get());
}

// Works on a copy of the shared counters, so the amounts added here do not pile up from call to
// call.
GlMemory GlDevice::memory() const {
  GlMemory total = *token_;
  total.textureBytes += screenBytes_ + 3 * 4;  // the screen and the three one-pixel defaults
  total.bufferBytes += ui_->bufferBytes();
  return total;
}

// Blocks until the commands given so far have completed, unlike the fence of EndFrame, which is
// waited on a frame later.
void GlDevice::Finish() {
  glFinish();
}

void GlDevice::SetRenderTarget(RenderTexture* target) {
  BindTarget(target);
}

// The one place that sets target_, keeping the GL binding, the size, the depth flag and the
// liveness token in step with it. Null, or a target that cannot be prepared, selects the screen:
// the offscreen framebuffer or framebuffer 0, depending on the options. The viewport is set to the
// whole target, and nothing is cleared apart from storage newly made by PrepareTarget.
void GlDevice::BindTarget(RenderTexture* target) {
  GlTexture* t = target != nullptr ? PrepareTarget(*target) : nullptr;
  if (t != nullptr) {
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    targetSize_ = {t->width, t->height};
    targetHasDepth_ = t->depth != 0;
    // target_ is a raw pointer; through this token later calls can tell that the storage behind it
    // is gone.
    targetAlive_ = t->alive;
    target_ = target;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, options_.offscreenScreen ? screenFramebuffer_ : 0);
    targetSize_ = screenSize_;
    // The offscreen screen is built with a depth buffer, and framebuffer 0 is expected to have one
    // as well.
    targetHasDepth_ = true;
    targetAlive_.reset();
    target_ = nullptr;
  }
  glViewport(0, 0, targetSize_.x, targetSize_.y);
}

void GlDevice::ClearColor(glm::vec4 color) {
  // A target released since it was bound is gone: fall back to the screen.
  if (target_ != nullptr && targetAlive_.expired()) BindTarget(nullptr);
  // The clear must cover the whole target in all channels, whatever scissor or mask the last draw
  // left on.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The clear below touches colour only, so the pending one is what resets the screen's depth for
  // this frame.
  if (target_ == nullptr) ClearPendingScreen();
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  ++stats_.clears;
  if (target_ != nullptr) target_->RecordClear(color);
}

// Returns the texture's GPU storage, making it on first use, after a release, or when the slot
// holds another device's object. Existing storage is returned without touching a binding. New
// storage is cleared and the current target is bound again afterwards, so a caller that wants to
// draw into the result has to bind it.
GlTexture* GlDevice::PrepareTarget(RenderTexture& texture) {
  if (!texture.IsCreated()) texture.Create();
  auto* t = dynamic_cast<GlTexture*>(texture.device.get());
  // GL names belong to a context, so an object owned by another device cannot be used here.
  if (t != nullptr && t->IsOwnedBy(token_) && t->framebuffer != 0) return t;
  auto made = std::make_unique<GlTexture>(token_);
  t = made.get();
  t->width = std::max(texture.width(), 1);
  t->height = std::max(texture.height(), 1);
  glGenTextures(1, &t->texture);
  glBindTexture(GL_TEXTURE_2D, t->texture);
  // Immutable storage of a single level: another size needs a new GlTexture, not a second call on
  // this one.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, t->width, t->height);
  ApplySampler(*t, texture.filterMode, texture.wrapMode);
  glGenFramebuffers(1, &t->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
  // A request of 1..16 bits gets 16-bit depth and a higher one 24-bit, so asking for 32 gives 24.
  // With 0 there is no depth buffer, and DrawNow leaves the depth test off.
  if (texture.depthBits() > 0) {
    glGenRenderbuffers(1, &t->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
    glRenderbufferStorage(GL_RENDERBUFFER,
                          texture.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t->width,
                          t->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
  }
  const std::int64_t pixels = static_cast<std::int64_t>(t->width) * t->height;
  // 24-bit depth is counted as 4 bytes: 64x64 pixels take 4096 x (4 + 4) = 32,768 bytes with it,
  // 24,576 with 16-bit depth and 16,384 without depth.
  t->SetTextureBytes(pixels * 4 + (t->depth == 0 ? 0 : pixels * (texture.depthBits() > 16 ? 4 : 2)));
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    ErrorOnce("fbo:" + texture.name(), "GL device: render texture '" + texture.name() + "' is incomplete");
  // New storage starts transparent black rather than undefined.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | (t->depth != 0 ? GL_DEPTH_BUFFER_BIT : 0));
  texture.device.reset(std::move(made));
  // Creating storage changed the binding: restore the current target's.
  GLuint current = options_.offscreenScreen ? screenFramebuffer_ : 0;
  // The screen remains the choice when no live target is bound, or when the bound one is the
  // texture just rebuilt.
  if (target_ != nullptr && target_ != &texture && !targetAlive_.expired())
    if (auto* bound = dynamic_cast<GlTexture*>(target_->device.get())) current = bound->framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, current);
  return t;
}

// Makes a texture ready to sample; null means it is neither a Texture nor a RenderTexture. Uploads
// and sampler changes bind on the active unit, so callers choose the unit first. A render texture
// goes through PrepareTarget, so sampling one before anything was drawn into it gives transparent
// black.
GlTexture* GlDevice::PrepareTexture(const TextureBase& base) {
  auto& texture = const_cast<TextureBase&>(base);  // the device slot is a cache
  if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) {
    GlTexture* t = PrepareTarget(*rt);
    // Filter and wrap are public fields and may have changed since the storage was made.
    ApplySampler(*t, texture.filterMode, texture.wrapMode);
    return t;
  }
  auto* plain = dynamic_cast<Texture*>(&texture);
  if (plain == nullptr) return nullptr;
  auto* t = dynamic_cast<GlTexture*>(texture.device.get());
  if (t == nullptr || !t->IsOwnedBy(token_)) {
    auto made = std::make_unique<GlTexture>(token_);
    glGenTextures(1, &made->texture);
    t = made.get();
    texture.device.reset(std::move(made));
  }
  // Code that edits pixels must call MarkChanged, or the GPU keeps the old picture. The pixels()
  // calls inside this block are what fetches a lazily loaded picture, so a texture that is not
  // drawn is not decoded here.
  if (t->version != plain->version() || t->width != plain->width() || t->height != plain->height()) {
    std::size_t expected =
        static_cast<std::size_t>(plain->width()) * static_cast<std::size_t>(plain->height()) * 4;
    glBindTexture(GL_TEXTURE_2D, t->texture);
    if (plain->width() <= 0 || plain->height() <= 0 || plain->pixels().size() < expected) {
      ErrorOnce("tex:" + plain->name(),
                "GL device: texture '" + plain->name() + "' has fewer pixels than its size");
      // One magenta pixel makes the problem visible on screen. Version and size are still recorded
      // below, so the upload is not repeated until the texture changes.
      const std::uint8_t magenta[4] = {255, 0, 255, 255};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
      t->SetTextureBytes(4);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, plain->width(), plain->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   plain->pixels().data());
      t->SetTextureBytes(static_cast<std::int64_t>(expected));
    }
    ++stats_.textureUploads;
    t->version = plain->version();
    t->width = plain->width();
    t->height = plain->height();
    // A new GL texture starts with a minification filter that wants mipmaps, and only level 0 is
    // uploaded; this makes ApplySampler set a filter that works without them.
    t->sampled = false;
  }
  ApplySampler(*t, texture.filterMode, texture.wrapMode);
  return t;
}

// Packs the vertex streams one after another, not interleaved, into one buffer and records their
// layout in a vertex array object. An unchanged version returns at once, so edits to a mesh reach
// the GPU only with a new version.
GlMesh* GlDevice::PrepareMesh(const Mesh& mesh) {
  auto& slot = const_cast<Mesh&>(mesh).device;  // the device slot is a cache
  auto* m = dynamic_cast<GlMesh*>(slot.get());
  if (m == nullptr || !m->IsOwnedBy(token_)) {
    auto made = std::make_unique<GlMesh>(token_);
    glGenVertexArrays(1, &made->vao);
    glGenBuffers(1, &made->vbo);
    glGenBuffers(1, &made->ibo);
    m = made.get();
    slot.reset(std::move(made));
  }
  if (m->version == mesh.version()) return m;
  std::size_t n = mesh.vertices.size();
  struct Stream {
    GLuint location;
    const void* data;
    std::size_t count;
    GLint components;
    bool isInteger;
  };
  const Stream streams[] = {
      {ATTR_POSITION, mesh.vertices.data(), mesh.vertices.size(), 3, false},
      {ATTR_NORMAL, mesh.normals.data(), mesh.normals.size(), 3, false},
      {ATTR_TANGENT, mesh.tangents.data(), mesh.tangents.size(), 4, false},
      {ATTR_UV, mesh.uv.data(), mesh.uv.size(), 2, false},
      {ATTR_COLOR, mesh.colors.data(), mesh.colors.size(), 4, false},
      {ATTR_BONE_INDICES, mesh.boneIndices.data(), mesh.boneIndices.size(), 4, true},
      {ATTR_BONE_WEIGHTS, mesh.boneWeights.data(), mesh.boneWeights.size(), 4, false},
  };
  // The buffer is allocated once, so the sizes are summed first, at 4 bytes a component: 100
  // vertices with positions and uv need 1200 + 800 = 2000 bytes. Streams are left out by the same
  // rule as in the loop below, or the offsets would overrun the buffer.
  std::size_t total = 0;
  for (const Stream& s : streams)
    if (s.count == n) total += n * static_cast<std::size_t>(s.components) * 4;
  // The array object records the attribute pointers and the index buffer binding, so it has to be
  // bound before either is set.
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
  std::size_t offset = 0;
  for (const Stream& s : streams) {
    bool present = n > 0 && s.count == n;  // a stream of the wrong length is left out
    // DrawNow reads these flags to supply constant values for the streams left out.
    m->hasAttribute[s.location] = present;
    if (!present) {
      glDisableVertexAttribArray(s.location);
      continue;
    }
    std::size_t bytes = n * static_cast<std::size_t>(s.components) * 4;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), s.data);
    glEnableVertexAttribArray(s.location);
    // With a vertex buffer bound, GL takes this pointer as a byte offset: uv after 100 positions
    // starts at 1200.
    const void* at = reinterpret_cast<const void*>(offset);
    // Bone indices have to reach the shader as integers; the other call would convert them to
    // floats.
    if (s.isInteger)
      glVertexAttribIPointer(s.location, s.components, GL_INT, 0, at);
    else
      glVertexAttribPointer(s.location, s.components, GL_FLOAT, GL_FALSE, 0, at);
    offset += bytes;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * 4), mesh.indices.data(),
               GL_STATIC_DRAW);
  m->SetBufferBytes(static_cast<std::int64_t>(total + mesh.indices.size() * 4));
  // Unbound so that a later index buffer binding does not alter this mesh's array object.
  glBindVertexArray(0);
  m->version = mesh.version();
  return m;
}

// Only stored: the next draws read them in ApplyUniforms, and DrawNow also uses the view to choose
// the winding.
void GlDevice::SetViewProjection(const glm::mat4& view, const glm::mat4& projection, glm::vec3 cameraPos) {
  view_ = view;
  projection_ = projection;
  cameraPos_ = cameraPos;
}

// Walks the program's own uniforms, so properties the shader does not use are ignored. Floats and
// vectors are looked up in the material, then the globals, then the uniform's fallback; textures
// and matrices skip the globals. The program must already be in use, since glUniform calls go to
// the current one.
void GlDevice::ApplyUniforms(const GlProgram& program, const Material& material, const ShaderGlobals& globals,
                             const DrawParams& params) {
  static const PropertyId MAIN_TEX("_MainTex");
  for (const GlUniform& u : program.uniforms) {
    switch (u.standard) {
      case StandardUniform::Model:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(params.model));
        continue;
      case StandardUniform::View:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(view_));
        continue;
      case StandardUniform::Projection:
        glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(projection_));
        continue;
      case StandardUniform::NormalMatrix: {
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
        // stretching x by 2 halves a normal's x. The result is not normalised here.
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(params.model)));
        glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(normal));
        continue;
      }
      case StandardUniform::CameraPos:
        glUniform3fv(u.location, 1, glm::value_ptr(cameraPos_));
        continue;
      case StandardUniform::Time:
        glUniform1f(u.location, time_);
        continue;
      case StandardUniform::Bones:
        if (params.bones != nullptr && !params.bones->empty()) {
          // Limited to `u.size`: 80 bones with a size of 64 send the first 64. An empty list sends
          // nothing and leaves the program's earlier values.
          GLsizei count = static_cast<GLsizei>(std::min<std::size_t>(params.bones->size(), u.size));
          glUniformMatrix4fv(u.location, count, GL_FALSE, glm::value_ptr(params.bones->front()));
        }
        continue;
      case StandardUniform::TargetSize:
        glUniform2f(u.location, static_cast<float>(targetSize_.x), static_cast<float>(targetSize_.y));
        continue;
      // Leaves only the switch, for the material lookups below; the other cases go on to the next
      // uniform.
      case StandardUniform::None:
        break;
    }
    if (u.type == GL_SAMPLER_2D) {
      // The override lets Blit feed its source to a material without changing the material itself.
      const TextureBase* texture = params.mainTexOverride != nullptr && u.id == MAIN_TEX
                                       ? params.mainTexOverride
                                       : material.GetTexture(u.id).get();
      // Uploads bind on the active unit, so choose this sampler's unit first.
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      GlTexture* t = texture != nullptr ? PrepareTexture(*texture) : nullptr;
      GLuint name = t != nullptr ? t->texture
                                 : (u.fallbackTexture == DefaultTexture::Black  ? blackTexture_
                                    : u.fallbackTexture == DefaultTexture::Bump ? bumpTexture_
                                                                                : whiteTexture_);
      // Needed even after PrepareTexture, which leaves the unit's earlier binding alone when
      // nothing had to be uploaded or set.
      glBindTexture(GL_TEXTURE_2D, name);
      continue;
    }
    if (u.type == GL_FLOAT_MAT4) {
      glm::mat4 m = material.HasProperty(u.id) ? material.GetMatrix(u.id) : glm::mat4(1.0f);
      glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
      continue;
    }
    if (u.type == GL_FLOAT || u.type == GL_INT || u.type == GL_BOOL) {
      float value = u.fallback.x;
      auto own = material.floats().find(u.id);
      if (own != material.floats().end()) {
        value = own->second;
      } else {
        auto global = globals.floats().find(u.id);
        if (global != globals.floats().end()) value = global->second;
      }
      // Ints and bools are kept as floats and cut toward zero, so 2.9 is sent as 2.
      if (u.type == GL_FLOAT)
        glUniform1f(u.location, value);
      else
        glUniform1i(u.location, static_cast<GLint>(value));
      continue;
    }
    glm::vec4 value = u.fallback;
    auto own = material.vectors().find(u.id);
    if (own != material.vectors().end()) {
      value = own->second;
    } else {
      auto global = globals.vectors().find(u.id);
      if (global != globals.vectors().end()) value = global->second;
    }
    // The value has four components; a shorter uniform takes the leading ones.
    if (u.type == GL_FLOAT_VEC4)
      glUniform4fv(u.location, 1, glm::value_ptr(value));
    else if (u.type == GL_FLOAT_VEC3)
      glUniform3fv(u.location, 1, glm::value_ptr(value));
    else if (u.type == GL_FLOAT_VEC2)
      glUniform2fv(u.location, 1, glm::value_ptr(value));
  }
}

// The common path of DrawMesh and Blit. Cheap rejections come first, then the target and its
// pending clear, then uploads and uniforms, and last the fixed GL state. That state is set for
// each draw instead of relying on what the previous one left.
void GlDevice::DrawNow(const Mesh& mesh, int subMeshIndex, const Material& material,
                       const ShaderGlobals& globals, const DrawParams& params) {
  if (!material.shader() || mesh.vertices.empty() || mesh.indices.empty()) return;
  if (hasScissor_ && scissor_.empty()) return;  // nothing of the target may change
  if (subMeshIndex < 0 || subMeshIndex >= mesh.subMeshCount()) {
    ErrorOnce("sub:" + mesh.name() + std::to_string(subMeshIndex),
              "GL device: mesh '" + mesh.name() + "' has no sub-mesh " + std::to_string(subMeshIndex));
    return;
  }
  // The pointer decides, not the count: an empty bone list still selects the SKINNED variant.
  bool skinned = params.bones != nullptr;
  const GlProgram& program =
      programs_->Get(*material.shader(), material.keywords(), skinned ? "SKINNED" : nullptr);
  // 0 is GL's name for no program, so there is nothing to draw with.
  if (program.program == 0) return;
  // Comes before the clear below: a target whose storage is gone turns into the screen, which may
  // still await its clear.
  if (target_ != nullptr && targetAlive_.expired()) BindTarget(nullptr);
  if (target_ == nullptr) ClearPendingScreen();
  SubMesh sub = mesh.GetSubMesh(subMeshIndex);
  // The range has to lie within the index buffer: a start of 30 with a count of 6 needs at least
  // 36 indices.
  if (static_cast<std::size_t>(sub.indexStart) + sub.indexCount > mesh.indices.size() || sub.indexCount == 0)
    return;
  GlMesh* m = PrepareMesh(mesh);

  glUseProgram(program.program);
  ApplyUniforms(program, material, globals, params);
  // Generic values for the streams this mesh lacks.
  const GLfloat defaults[ATTR_COUNT][4] = {{0, 0, 0, 1}, {0, 0, -1, 0}, {1, 0, 0, 1}, {0, 0, 0, 0},
                                           {1, 1, 1, 1}, {0, 0, 0, 0},  {1, 0, 0, 0}};
  // Constant attribute values belong to the context, not to the vertex array, so another mesh's
  // draw may have changed them; they are set each time.
  for (GLuint a = 0; a < ATTR_COUNT; ++a) {
    if (m->hasAttribute[a]) continue;
    // The type has to match the integer attribute in the shader, which a float constant would not.
    if (a == ATTR_BONE_INDICES)
      glVertexAttribI4i(a, 0, 0, 0, 0);
    else
      glVertexAttrib4fv(a, defaults[a]);
  }
  // The camera's view flips z, so winding on screen follows the sign of the determinant:
  // faces keep their front side (gl_FrontFacing) under mirroring, and culling the back
  // ones skips the same faces.
  glm::mat4 toView = view_ * (skinned ? glm::mat4(1.0f) : params.model);
  // A model scale of (-1, 1, 1) flips the determinant's sign and so swaps the two windings. For
  // skinned meshes the model matrix is left out and only the view counts.
  glFrontFace(glm::determinant(glm::mat3(toView)) < 0.0f ? GL_CW : GL_CCW);
  if (params.cullBackFaces) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
  if (hasScissor_) {
    glEnable(GL_SCISSOR_TEST);
    // GL takes a corner and a size, counted from the bottom left: min (10, 20) and max (110, 70)
    // become 10, 20, 100, 50.
    glScissor(scissor_.min.x, scissor_.min.y, scissor_.max.x - scissor_.min.x,
              scissor_.max.y - scissor_.min.y);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (params.depthTest && targetHasDepth_) {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets geometry drawn again at the same depth pass, which plain less would
    // reject.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // GL writes no depth while the test is off, so this matters only together with it. The mask also
  // governs glClear, which is why ClearPendingScreen turns it back on.
  glDepthMask(params.depthWrite ? GL_TRUE : GL_FALSE);
  if (params.blend) {
    glEnable(GL_BLEND);
    // Additive drawing adds colour times alpha and keeps the target's alpha. Otherwise alpha has
    // factors of its own so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 x 0.5 = 0.75,
    // where the colour factors would give 0.5.
    if (params.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glBindVertexArray(m->vao);
  // Indices are 32-bit and the last argument is a byte offset into the index buffer: a sub-mesh
  // starting at index 30 begins at byte 120.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.indexStart) * 4));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  // A plain pointer that does not keep the mesh alive; the list is emptied at the next BeginFrame.
  stats_.drawnMeshes.push_back(&mesh);
}

void GlDevice::DrawMesh(const Mesh& mesh, int subMeshIndex, const glm::mat4& matrix, Material& material,
                        int pass, const ShaderGlobals& globals) {
  // Only a pass above 0 is refused; a negative one draws like pass 0.
  if (pass > 0) {
    ErrorOnce("pass:" + material.name(), "GL device: material '" + material.name() +
                                             "' has only pass 0, not pass " + std::to_string(pass) +
                                             "; the draw is skipped");
    return;
  }
  DrawParams params;
  params.model = matrix;
  params.blend = material.transparent();
  params.depthTest = true;
  // Transparent surfaces are tested against depth but do not write it, so they do not hide what is
  // drawn behind them later.
  params.depthWrite = !material.transparent();
  DrawNow(mesh, subMeshIndex, material, globals, params);
}

// Draws the source over the destination with the given material, or with the copy material when it
// is null. The destination stays bound afterwards, while the camera matrices are put back. A
// scissor in force limits the blit too.
void GlDevice::Blit(TextureBase& source, RenderTexture& destination, Material* material,
                    const ShaderGlobals& globals) {
  if (&source == &destination) {
    ErrorOnce("blit:" + destination.name(), "GL device: a blit of '" + destination.name() +
                                                "' onto itself is skipped (it would read what it writes)");
    return;
  }
  BindTarget(&destination);
  glm::mat4 view = view_, projection = projection_;
  // The triangle is already in clip space, so a camera left in place would move it off the target.
  view_ = projection_ = glm::mat4(1.0f);
  DrawParams params;
  params.mainTexOverride = &source;
  DrawNow(*fullScreenTriangle_, 0, material != nullptr ? *material : *copyMaterial_, globals, params);
  view_ = view;
  projection_ = projection;
}

// The region is copied, so the caller's may go away. It holds until the next call, or until
// BeginFrame drops it.
void GlDevice::SetScissor(const PixelRegion* region) {
  hasScissor_ = region != nullptr;
  if (region != nullptr) scissor_ = *region;
}

void GlDevice::Release(RenderTexture& texture) {
  // Unbound first, because releasing destroys the storage and later draws would go to a
  // framebuffer that no longer exists.
  if (target_ == &texture) BindTarget(nullptr);
  texture.Release();
}

// Reads the given render texture, or the screen for null, as RGBA8 with the bottom row first.
// Unlike drawing, it does not create missing storage but returns false. `size` may have been
// changed even then, so use it only on success.
bool GlDevice::ReadPixels(RenderTexture* source, std::vector<std::uint8_t>& rgba, glm::ivec2& size) {
  GLuint framebuffer = options_.offscreenScreen ? screenFramebuffer_ : 0;
  size = screenSize_;
  if (source != nullptr) {
    auto* t = dynamic_cast<GlTexture*>(source->device.get());
    if (t == nullptr || !t->IsOwnedBy(token_) || t->framebuffer == 0) return false;
    framebuffer = t->framebuffer;
    size = {t->width, t->height};
  } else if (options_.offscreenScreen && (screenFramebuffer_ == 0 || !isScreenComplete_)) {
    return false;  // no frame drawn yet, or no screen to draw it on: nothing to read
  } else {
    // A screen read before the first draw of a frame has to show black, not what the storage held.
    ClearPendingScreen();
  }
  if (size.x <= 0 || size.y <= 0) return false;
  // GL keeps errors until they are asked for; the old ones are emptied here so that the check at
  // the end sees only those of this read.
  while (glGetError() != GL_NO_ERROR) {
  }
  // Only the read binding moves, so the draw target stays in place for later draws.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // Storage that could not be made leaves nothing to read: no buffer is sized for it.
  const bool isReadable = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (isReadable) rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  // Wait for everything queued so far. llvmpipe rasterizes on worker threads and, when
  // reading, waits only for work on the bound draw target: a render texture cleared or
  // drawn before another target was bound could otherwise be read with its old contents.
  if (isReadable) {
    glFinish();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  // Restore the draw target's read binding too.
  GLuint current = options_.offscreenScreen ? screenFramebuffer_ : 0;
  if (target_ != nullptr && !targetAlive_.expired())
    if (auto* bound = dynamic_cast<GlTexture*>(target_->device.get())) current = bound->framebuffer;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, current);
  return glGetError() == GL_NO_ERROR && isReadable;
}

}  // namespace engine::gl
