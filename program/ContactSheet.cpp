/*
 * Runs the game through a GameRunner, poses its content, reads frames back and pastes them into
 * one PNG. RunContactSheet prepares the data folder and starts the runner; Render then drives the
 * game through a SheetRun and returns sections of tiles, which Compose lays out on a single image.
 * All the pictures come from one running game, so their order matters: windows come first, then
 * hats with the game's own hat and customer hidden, then customers after the camera has moved.
 * Errors on the way are thrown and end in exit code 1.
 */
#include "program/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/base/SignalsController.h"
#include "engine/anim/Animator.h"
#include "engine/contexts/Contexts.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Button.h"
#include "game/creation/controllers/HatCreationController.h"
#include "game/creation/data/LevelsData.h"
#include "game/creation/view/CameraMover.h"
#include "game/creation/view/CharacterView.h"
#include "game/creation/view/HatView.h"
#include "ui/appupdate/AppUpdateWindowController.h"
#include "ui/mainscreen/MainScreenWindowView.h"
#include "ui/noads/NoAdsWindowController.h"
#include "ui/restart/RestartWindowController.h"
#include "ui/victory/VictoryWindowController.h"
#include "ui/windows/WindowsController.h"

namespace program {

namespace {

namespace fs = std::filesystem;

// RGBA8 pixels, rows bottom first (as frames are read back and PNGs are written).
struct Image {
  int width = 0, height = 0;
  // Must hold width * height * 4 bytes. Code that fills the fields by hand has to keep this,
  // because At and Set check only the coordinates.
  std::vector<std::uint8_t> px;
  Image() = default;
  Image(int w, int h, glm::u8vec4 fill) : width(w), height(h), px(static_cast<std::size_t>(w * h) * 4) {
    for (std::size_t i = 0; i < px.size(); i += 4)
      for (int c = 0; c < 4; ++c) px[i + static_cast<std::size_t>(c)] = fill[c];
  }
  // Outside coordinates give the nearest edge pixel, so samplers may step over the border. The
  // image must have at least one pixel, or the clamp's range is upside down.
  glm::vec4 At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels outside are dropped, so drawing may run over the edges.
  void Set(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
    // Adding a half rounds to the nearest value: 127.6 becomes 128. Clamping comes first, so 255
    // becomes 255.5 and is cut back to 255 instead of overflowing the byte.
    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 255.0f) + 0.5f);
  }
};

// The part of `src` in [x0, x0 + w) x [y0, y0 + h) (bottom-left origin) scaled to out x out
// pixels by averaging: phone-size frames shrink without aliasing.
Image Resample(const Image& src, float x0, float y0, float w, float h, int outW, int outH) {
  Image out(outW, outH, {0, 0, 0, 255});
  // Source pixels per output pixel. A 540 x 960 frame drawn at 270 x 480 gives 2 for both, so taps
  // is 2 and each output pixel is the mean of 4 samples. The larger ratio sets the taps for both
  // axes; when enlarging, taps is 1 and the sample is a single pixel.
  const float sx = w / static_cast<float>(outW), sy = h / static_cast<float>(outH);
  const int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      glm::vec4 sum(0.0f);
      for (int j = 0; j < taps; ++j)
        for (int i = 0; i < taps; ++i)
          sum += src.At(static_cast<int>(x0 + (static_cast<float>(x) + (i + 0.5f) / taps) * sx),
                        static_cast<int>(y0 + (static_cast<float>(y) + (j + 0.5f) / taps) * sy));
      out.Set(x, y, sum / static_cast<float>(taps * taps));
    }
  return out;
}

// Draws `src` over `dst` with its lower-left corner at (x, y), blending by alpha.
void Blit(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      glm::vec4 s = src.At(i, j), d = dst.At(x + i, y + j);
      float a = s.a / 255.0f;
      // The result is written opaque whatever the source's alpha, so the sheet gets no holes. A
      // fully transparent source pixel leaves the colour under it.
      dst.Set(x + i, y + j, glm::vec4(glm::vec3(s) * a + glm::vec3(d) * (1.0f - a), 255.0f));
    }
}

void FillRect(Image& dst, int x, int y, int w, int h, glm::vec4 c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) dst.Set(i, j, c);
}

// Text in a rectangle whose lower-left corner is (x, y), centred in it.
void DrawText(Image& dst, engine::Font& font, const std::string& text, int x, int y, int w, int h, float size,
              glm::vec4 color) {
  engine::TextLayoutSettings settings;
  settings.pixelSize = size;
  settings.rectSize = {static_cast<float>(w), static_cast<float>(h)};
  settings.alignment = engine::TextAnchor::MiddleCenter;
  // A long text stays on one line and may reach beyond the rectangle, as nothing here cuts it to
  // w.
  settings.wrap = false;
  engine::TextLayout layout = font.Layout(text, settings);
  if (layout.atlas == nullptr) return;
  const engine::Texture& atlas = *layout.atlas;
  const std::vector<std::uint8_t>& apx = atlas.pixels();
  for (const engine::GlyphQuad& q : layout.quads) {
    // Rounding outwards takes in pixels the glyph covers only in part. The quads are relative to
    // the rectangle's corner, hence the x and y added when drawing.
    for (int py = static_cast<int>(std::floor(q.min.y)); py < static_cast<int>(std::ceil(q.max.y)); ++py)
      for (int px = static_cast<int>(std::floor(q.min.x)); px < static_cast<int>(std::ceil(q.max.x)); ++px) {
        // The pixel centre's place across the quad, 0 to 1. For a quad from 10.25 to 14.25, pixel
        // 10 gives 0.0625 and pixel 14 gives 1.0625, just past the end; the clamps below keep such
        // pixels inside the atlas.
        glm::vec2 t = (glm::vec2(px + 0.5f, py + 0.5f) - q.min) / (q.max - q.min);
        glm::vec2 uv = glm::mix(q.uvMin, q.uvMax, t);
        int ax = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width())), 0, atlas.width() - 1);
        int ay =
            std::clamp(static_cast<int>(uv.y * static_cast<float>(atlas.height())), 0, atlas.height() - 1);
        // Only the atlas's fourth channel is used, as the glyph's coverage; the colour comes from
        // the caller.
        float a = apx[(static_cast<std::size_t>(ay) * static_cast<std::size_t>(atlas.width()) + ax) * 4 + 3] /
                  255.0f * color.a / 255.0f;
        glm::vec4 d = dst.At(x + px, y + py);
        dst.Set(x + px, y + py, glm::vec4(glm::vec3(color) * a + glm::vec3(d) * (1.0f - a), 255.0f));
      }
  }
}

struct Tile {
  std::string label;
  Image image;
};

struct Section {
  std::string title;
  std::vector<Tile> tiles;
};

// The sheet: a title, then each section as a titled row of labelled tiles.
Image Compose(const std::vector<Section>& sections, engine::Font& font) {
  // Two passes over the same layout: the first measures the sheet, the second draws it. Any change
  // to spacing or to the row rule must be made in both, or rows will run off the sheet or leave a
  // blank strip.
  const int margin = 24, gap = 18, label = 40, heading = 56, columns = 6;
  int width = 0;
  int height = margin + 70;
  for (const Section& s : sections) {
    int rowWidth = margin, rowHeight = 0;
    for (std::size_t i = 0; i < s.tiles.size(); ++i) {
      // A full row is closed only when another tile follows it. With 7 tiles the first row's
      // height is added at the seventh, and the second row's after the loop; with 6 tiles only the
      // addition after the loop happens.
      if (i % columns == 0 && i > 0) {
        height += rowHeight + label + gap;
        rowWidth = margin;
        rowHeight = 0;
      }
      rowWidth += s.tiles[i].image.width + gap;
      rowHeight = std::max(rowHeight, s.tiles[i].image.height);
      // Swaps the gap after the last tile for the right margin. Two tiles of 270 make rowWidth
      // 600, and 600 + 24 - 18 = 606, which is 24 + 270 + 18 + 270 + 24.
      width = std::max(width, rowWidth + margin - gap);
    }
    height += heading + rowHeight + label + gap;
  }
  height += margin;
  Image sheet(width, height, {246, 227, 190, 255});  // parchment
  const glm::vec4 ink(62, 36, 20, 255);
  int top = height - margin;  // y grows upwards: rows go down from the top
  DrawText(sheet, font, "Milliner - every hat, decoration, customer and window", 0, top - 60, width, 60, 40,
           ink);
  top -= 70;
  for (const Section& s : sections) {
    DrawText(sheet, font, s.title, margin, top - heading, width - 2 * margin, heading, 30, ink);
    top -= heading;
    std::size_t i = 0;
    while (i < s.tiles.size()) {
      std::size_t end = std::min(s.tiles.size(), i + columns);
      int rowHeight = 0;
      for (std::size_t k = i; k < end; ++k) rowHeight = std::max(rowHeight, s.tiles[k].image.height);
      int x = margin;
      for (std::size_t k = i; k < end; ++k) {
        const Tile& t = s.tiles[k];
        // Comes to top minus the tile's height, so tiles in a row line up at their tops and
        // shorter ones carry their labels higher.
        int y = top - rowHeight + (rowHeight - t.image.height);
        // Drawn before the picture, which covers all but a border 3 pixels wide. Transparent parts
        // of a tile show this ink colour.
        FillRect(sheet, x - 3, y - 3, t.image.width + 6, t.image.height + 6, ink);
        Blit(sheet, t.image, x, y);
        // Half a gap wider than the tile on each side, so neighbouring labels get the most room
        // without their boxes overlapping.
        DrawText(sheet, font, t.label, x - gap / 2, y - label, t.image.width + gap, label, 22, ink);
        x += t.image.width + gap;
      }
      top -= rowHeight + label + gap;
      i = end;
    }
  }
  return sheet;
}

// Keeps references to the runner and its engine, so the runner must outlive it.
class SheetRun {
 public:
  SheetRun(GameRunner& runner) : runner_(runner), engine_(runner.engine()) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner_.Frame();
  }
  // The frame just drawn.
  Image Shot() {
    // The frame travels through a file, which is loaded and then deleted. A failed deletion is
    // ignored because the pixels are already in memory.
    std::string file = runner_.SaveScreenshot();
    if (file.empty()) throw std::runtime_error("a frame could not be read back");
    auto texture = engine::LoadTextureFile(file, "contact-sheet-frame");
    Image image;
    image.width = texture->width();
    image.height = texture->height();
    image.px = texture->pixels();
    std::error_code ignored;
    fs::remove(file, ignored);
    return image;
  }
  // Throws instead of returning null, so Render can use the context without a test.
  engine::di::Context& ContextOf(const char* sceneName) {
    engine::Scene* scene = engine_.scenes().GetSceneByName(sceneName);
    engine::di::Context* context = scene != nullptr ? runner_.contexts().ForScene(*scene) : nullptr;
    if (context == nullptr)
      throw std::runtime_error(std::string("the scene '") + sceneName + "' is not loaded");
    return *context;
  }
  // A square of `side` screen pixels around the world point, at tile size.
  Image Around(const Image& frame, glm::vec3 world, float side, int tile) {
    engine::Camera* camera = engine::Camera::main(engine_);
    if (camera == nullptr) throw std::runtime_error("no main camera");
    glm::vec3 at = camera->WorldToScreenPoint(world);
    // Near an edge the square slides back into the frame instead of being cut. With a frame 540
    // wide and a side of 530, x0 stays within 0 to 10: a point at 270 gives 5, one at 300 gives
    // 10. The inner max keeps the upper limit from going below 0 when the frame is smaller than
    // the square.
    float x0 = std::clamp(at.x - side / 2, 0.0f, std::max(0.0f, static_cast<float>(frame.width) - side));
    float y0 = std::clamp(at.y - side / 2, 0.0f, std::max(0.0f, static_cast<float>(frame.height) - side));
    return Resample(frame, x0, y0, side, side, tile, tile);
  }

  GameRunner& runner_;
  engine::Engine& engine_;
};

// Turns the freshly made hat into its finished look: the bending played through, the
// burn colour, cut smooth, every decoration in its final look.
void FinishHat(SheetRun& run, Game::View::HatView& hat) {
  engine::anim::Animator* animator = hat.Animator();
  if (animator != nullptr) {
    // The animator is on only for these 70 frames, in which the bending plays, and is off again
    // before the hat is shot.
    animator->SetEnabled(true);
    animator->SetTrigger("Bending");
    run.Frames(70);
    animator->SetEnabled(false);
  }
  if (auto* renderer = hat.MeshRenderer()) {
    std::shared_ptr<engine::Material> felt = renderer->material();
    felt->SetColor("_Color", hat.BurnColor());
    felt->SetColor("_ColorBack", hat.BurnColor());
    felt->SetFloat("_NormalIntensity", 0.0f);
  }
  for (const auto& d : hat.DecorationsDatas()) {
    // Comes before the renderer test, so a decoration without a renderer is still switched on.
    if (d.parent != nullptr) d.parent->SetActive(true);
    if (d.decorationRenderer == nullptr) continue;
    std::shared_ptr<engine::Material> m = d.decorationRenderer->material();
    m->SetColor("_Color", d.finishFrontColor);
    m->SetColor("_ColorBack", d.finishBackColor);
    m->SetFloat("_Transparency", d.finishTransparency);
  }
}

// Makes the level number, counted from 1, and the bare name: level 0 with "HatBowlerTemplate"
// gives "1. Bowler". The suffix is cut only when something is left before it, so "HatTemplate"
// becomes "Template" and not an empty name.
std::string HatLabel(std::size_t level, const engine::Template& hat) {
  std::string name = hat.name();
  if (name.rfind("Hat", 0) == 0) name = name.substr(3);
  const std::string suffix = "Template";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return std::to_string(level + 1) + ". " + name;
}

std::vector<Section> Render(SheetRun& run) {
  using namespace UI;
  const int windowW = 270, windowH = 480, hatTile = 270, customerW = 240, customerH = 400;
  Section windows{"Windows (540 x 960, at half size)", {}};
  Section before{"Each level's hat as it arrives (crumpled, raw felt)", {}};
  Section after{"Each level's hat finished (formed, burnt, decorated)", {}};
  Section decorations{"Decorations (the buttons the player carries onto the hat)", {}};
  Section customers{"Customers", {}};
  // Squeezes the whole current frame into the tile whatever its proportions, so the caller must
  // first run enough frames for the window to finish appearing.
  auto window = [&](const char* label) {
    Image frame = run.Shot();
    windows.tiles.push_back({label, Resample(frame, 0, 0, static_cast<float>(frame.width),
                                             static_cast<float>(frame.height), windowW, windowH)});
  };

  run.Frames(150);  // loading done, the main screen up
  engine::di::Context& ui = run.ContextOf("Ui");
  engine::di::Context& game = run.ContextOf("Game");
  auto& windowsController = ui.Resolve<UI::Windows::WindowsController>();
  window("Main screen");
  windowsController.ShowModalWindow<NoAds::NoAdsWindowController>();
  run.Frames(60);
  window("No ads");
  windowsController.HideWindow();
  windowsController.ShowModalWindow<AppUpdate::AppUpdateWindowController>();
  run.Frames(60);
  window("App update");
  windowsController.HideWindow();
  run.Frames(30);

  // Play: the game screen opens and the first customer's creation starts.
  auto& hub = game.Resolve<Game::Controllers::SignalsController>();
  bool started = false;
  // Added before the play button is invoked, so the signal can't be missed. The wait below ends at
  // the frame that brings it and gives up after 3000.
  hub.onStartCreation.Add([&] { started = true; });
  ui.Resolve<MainScreen::MainScreenWindowView>().playButton->onClick.Invoke();
  for (int i = 0; i < 3000 && !started; ++i) run.Frames(1);
  if (!started) throw std::runtime_error("the first creation did not start");
  run.Frames(150);
  window("Game screen");
  windowsController.ShowModalWindow<Victory::VictoryWindowController>();
  run.Frames(90);
  window("Victory");
  windowsController.HideWindow();
  run.Frames(30);
  windowsController.ShowModalWindow<Restart::RestartWindowController>();
  run.Frames(90);
  window("Restart");
  // Closes the restart window only; the second HideWindow below is for the game screen under it.
  windowsController.HideWindow();
  run.Frames(30);

  // Hats in the creation view, with the game screen closed and the game's own hat and customer
  // out of the way.
  windowsController.HideWindow();
  auto& creation = game.Resolve<Game::Controllers::HatCreationController>();
  // Switched off and not destroyed, because the controller still holds the pointers.
  if (creation.currentHat != nullptr) creation.currentHat->gameObject().SetActive(false);
  if (creation.currentCharacter != nullptr) creation.currentCharacter->gameObject().SetActive(false);
  auto& levels = game.Resolve<Game::Data::LevelsData>();
  engine::Scene* scene = run.engine_.scenes().GetSceneByName("Game");
  auto inject = [&game](engine::GameObject& root) { engine::contexts::InjectTree(root, game); };
  // Keyed by name, so a decoration used on several hats gets one tile, and the tiles come out in
  // name order.
  std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::vector<const engine::Template*> customerTemplates;
  for (std::size_t i = 0; i < levels.data.size(); ++i) {
    const auto& level = levels.data[i];
    // The customer is collected before the hat test below, so a level without a hat still adds its
    // customer. The search keeps a customer shared by several levels from being added twice.
    if (level.characterView != nullptr && std::find(customerTemplates.begin(), customerTemplates.end(),
                                                    level.characterView.get()) == customerTemplates.end())
      customerTemplates.push_back(level.characterView.get());
    if (level.hatView == nullptr) continue;
    engine::GameObject& object = run.engine_.InstantiateInto(*level.hatView, scene, nullptr, inject);
    auto* hat = object.GetComponent<Game::View::HatView>();
    if (hat == nullptr || hat->HatObject() == nullptr) {
      run.engine_.Destroy(object);
      continue;
    }
    // The hat faces the camera as in the decoration step's first turn.
    if (!hat->DecorationsDatas().empty())
      hat->HatObject()->transform().SetEulerAngles(hat->DecorationsDatas().front().decorationAngle);
    run.Frames(2);
    // Worked out once, before the hat is finished, and used for both shots, so the two tiles show
    // the same part of the screen. The 0.7 aims above the hat object's own position.
    glm::vec3 centre = hat->HatObject()->transform().position() + glm::vec3(0.0f, 0.7f, 0.0f);
    before.tiles.push_back({HatLabel(i, *level.hatView), run.Around(run.Shot(), centre, 530.0f, hatTile)});
    // Changes the same hat in place, so the picture of its raw state has to be taken before this.
    FinishHat(run, *hat);
    run.Frames(2);
    after.tiles.push_back({HatLabel(i, *level.hatView), run.Around(run.Shot(), centre, 530.0f, hatTile)});
    // The map shares ownership of the sprites, so they outlast the hat destroyed below.
    for (const auto& d : hat->DecorationsDatas())
      if (d.decorationSprite != nullptr) sprites.emplace(d.decorationSprite->name(), d.decorationSprite);
    run.engine_.Destroy(object);
    run.Frames(1);
  }
  for (const auto& [name, sprite] : sprites) {
    if (sprite->texture == nullptr) continue;
    const engine::Texture& t = *sprite->texture;
    Image image;
    image.width = t.width();
    image.height = t.height();
    image.px = t.pixels();
    // "deco_feather" becomes "Feather". A name that is only the prefix leaves an empty label,
    // hence the test before the first letter is raised.
    std::string label = name.rfind("deco_", 0) == 0 ? name.substr(5) : name;
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    decorations.tiles.push_back({label, Resample(image, 0, 0, static_cast<float>(image.width),
                                                 static_cast<float>(image.height), 190, 190)});
  }

  // Customers at the counter, seen from the camera's start view, one at a time.
  for (Game::View::CameraMover* mover : scene->FindAll<Game::View::CameraMover>()) mover->MoveToStart();
  // Gives the camera time to reach the start view before the first customer is placed.
  run.Frames(80);
  for (const engine::Template* customer : customerTemplates) {
    engine::GameObject& object = run.engine_.InstantiateInto(*customer, scene, nullptr, inject);
    auto* view = object.GetComponent<Game::View::CharacterView>();
    if (view == nullptr || view->rootAnimator == nullptr || view->characterAnimator == nullptr) {
      run.engine_.Destroy(object);
      continue;
    }
    // Both animators get their trigger before the next frame runs, so they start together.
    view->characterAnimator->SetTrigger("Start");
    view->rootAnimator->SetTrigger("Start");
    run.Frames(400);  // walked in, waiting at the counter
    Image frame = run.Shot();
    engine::Camera* camera = engine::Camera::main(run.engine_);
    glm::vec3 feet = camera->WorldToScreenPoint(object.transform().position());
    glm::vec3 head = camera->WorldToScreenPoint(object.transform().position() + glm::vec3(0.0f, 12.5f, 0.0f));
    // Measures the customer on screen, with 10 pixels spare at each end. Feet at y 200 and head at
    // 660 give h = 480 and w = 480 * 240 / 400 = 288, cut from y 190 to 670. The width follows the
    // tile's proportions, so nobody is stretched, and the floor of 40 keeps the cut from shrinking
    // to nothing.
    float h = std::max(40.0f, head.y - feet.y + 20.0f), w = h * static_cast<float>(customerW) / customerH;
    std::string name = customer->name();
    if (name.size() > 8 && name.compare(name.size() - 8, 8, "Template") == 0) name.resize(name.size() - 8);
    customers.tiles.push_back(
        {name, Resample(frame, feet.x - w / 2, feet.y - 10.0f, w, h, customerW, customerH)});
    run.engine_.Destroy(object);
    run.Frames(1);
  }
  // The order on the sheet, not the order of shooting: the windows are shot first but stand last.
  return {before, after, decorations, customers, windows};
}

}  // namespace

int RunContactSheet(RunOptions options, const std::string& file, engine::Backend& backend) {
  if (!options.makeDevice) {
    engine::Log::Error("--contact-sheet: it draws on the GL device, which --no-gpu leaves out");
    return 1;
  }
  // The sheet shows the game as a player who has sold a hat sees it: no first-hat guide.
  fs::create_directories(fs::path(options.dataDir) / "Saves");
  // Must be on disk before the runner starts. The stream is a temporary, so the file is flushed
  // and closed at the end of the statement.
  std::ofstream(fs::path(options.dataDir) / "Saves" / "GuideData.sav")
      << R"({"$type": "Game.Data.GuideData, Milliner", "IsFirstHatSold": true})"
      << "\n";
  // Nobody taps the interstitial's close button: it closes by itself.
  std::ofstream(fs::path(options.dataDir) / "AdNetwork.json") << R"({"autoCloseSeconds": 0.5})"
                                                              << "\n";
  // The options are moved away here, so the data folder's path has to be used above this line.
  GameRunner runner(std::move(options), backend);
  std::string error;
  if (!runner.Start(&error)) {
    engine::Log::Error(error);
    runner.Finish();
    return 1;
  }
  try {
    SheetRun run(runner);
    std::vector<Section> sections = Render(run);
    std::shared_ptr<engine::Font> font = engine::Font::Load(runner.engine().resources(), "DejaVuSans-Bold");
    Image sheet = Compose(sections, *font);
    // Reached only after all the tiles are made, so a failure while rendering leaves an existing
    // sheet untouched.
    if (!engine::WritePng(file, sheet.px, {sheet.width, sheet.height}, &error)) {
      engine::Log::Error("--contact-sheet: cannot write " + file + ": " + error);
      runner.Finish();
      return 1;
    }
    engine::Log::Info("contact sheet: " + file + " (" + std::to_string(sheet.width) + "x" +
                      std::to_string(sheet.height) + ")");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("--contact-sheet: ") + e.what());
    runner.Finish();
    return 1;
  }
  // The runner's own result is the exit code, so a written sheet gives 0 only if Finish does too.
  return runner.Finish();
}

}  // namespace program
