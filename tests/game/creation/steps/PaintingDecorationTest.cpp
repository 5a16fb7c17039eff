/*
 * Checks the painting and decoration steps, with StepKit supplying the hat, controllers, views and
 * a recorder for progress and finished calls. In painting, holds move a brush over the hat and
 * remove the control points near it; progress is the share of points removed. In decoration, the
 * highlighted button is picked up, carried with holds and dropped with a lift, and a drop close
 * enough to the decoration's spot places it and offers the next. The tests advance time by hand
 * because turns, flights and fades run over many frames. The last test picks up a button through
 * real pointer events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/creation/steps/DecorationButtonPress.h"
#include "tests/game/creation/steps/StepKit.h"

namespace steps_testing {
namespace {

// Reads where the brush was last placed from the painting material, which is how the tests see
// whether a hold reached the hat.
glm::vec4 BrushPosition(const StepKit& kit) {
  return kit.drawer->PaintSurface()->PaintingMaterial()->GetVector("_BrushPos");
}

TEST(PaintingStep, SetupShowsThePaintedTextureAndStartsDrawing) {
  // The second list gives the hat's control points; one point keeps the step from ending on its
  // first hold.
  StepKit kit{{}, {{1.0f, 1.0f, 0.0f}}};
  kit.paintingController->StartStep(*kit.hatView);
  std::shared_ptr<engine::Material> hatMaterial = kit.renderer->material();
  EXPECT_TRUE(hatMaterial->IsKeywordEnabled("USE_TEXTURE"));
  ASSERT_NE(kit.drawer->PaintSurface(), nullptr);
  EXPECT_EQ(hatMaterial->GetTexture(kit.drawer->textureName), kit.drawer->PaintSurface()->PaintedTexture());
  EXPECT_EQ(kit.world.camera->commandBufferCount(), 2) << "attached by the setup and by StartDrawing";
  EXPECT_EQ(kit.world.graphics->globals().GetColor("_BrushColor"), kit.hatView->paintingColor);
  EXPECT_TRUE(kit.painting->isPaintingActive());
  EXPECT_TRUE(kit.brush->view->isActive());
  // The brush's paint part shows both colours on its own copy of its second material.
  std::shared_ptr<engine::Material> part = kit.brushPaintPart->sharedMaterials[1];
  // The colours are set on a copy, so the shared original must keep its zero colour.
  EXPECT_NE(part, kit.brushPaintShared);
  EXPECT_EQ(part->GetColor("_Color"), kit.hatView->paintingColor);
  EXPECT_EQ(part->GetColor("_ColorBack"), kit.hatView->burnColor);
  EXPECT_EQ(kit.brushPaintShared->GetColor("_Color"), glm::vec4(0.0f));
}

TEST(PaintingStep, CoverageBeforeEachHoldIsReportedAndTheHoldAfterTheLastPointEnds) {
  // Two points within 0.4 of (1, 1), one elsewhere.
  StepKit kit{{}, {{1.0f, 1.0f, 0.0f}, {1.2f, 1.2f, 0.0f}, {-1.0f, -1.0f, 0.0f}}};
  kit.paintingController->StartStep(*kit.hatView);
  auto at = [&](glm::vec3 p) { return kit.world.ScreenOf(p); };
  kit.rotations[2].StopRotate();  // aim at fixed points; the controller's own stop is tested elsewhere

  kit.input.Hold(glm::vec2(kit.world.Nowhere()));
  EXPECT_TRUE(std::isinf(BrushPosition(kit).x)) << "a miss paints nothing";
  EXPECT_EQ(kit.hatView->controlPoints.size(), 3u);

  // Removes two points at once: (1.2, 1.2) lies about 0.28 from the brush, inside the 0.4 reach.
  kit.input.Hold(at({1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(kit.hatView->controlPoints.size(), 1u);
  glm::vec4 brushPos = BrushPosition(kit);
  EXPECT_NEAR(brushPos.x, 1.0f, 1e-3f);
  EXPECT_NEAR(brushPos.y, 1.0f, 1e-3f);

  kit.input.Hold(at({-1.0f, -1.0f, 0.0f}));
  EXPECT_TRUE(kit.hatView->controlPoints.empty());
  EXPECT_EQ(kit.recorder.finished, 0) << "the end comes on the next hold";

  kit.input.Hold(glm::vec2(kit.world.Nowhere()));  // even off the hat
  EXPECT_EQ(kit.recorder.finished, 1);
  // Each hold reports the share covered before it paints: 0 on the miss, 0 on the first hit, 1 -
  // 1/3 with one point of three left, and 1 on the closing hold.
  EXPECT_EQ(kit.recorder.progress, (std::vector<float>{0.0f, 0.0f, 1.0f - 1.0f / 3.0f, 1.0f}));
  EXPECT_FALSE(kit.painting->isPaintingActive());
  EXPECT_FALSE(kit.brush->view->isActive());
  EXPECT_EQ(kit.world.camera->commandBufferCount(), 0);
  ModelDraw::Scripts::PaintableTexture* surface = kit.drawer->PaintSurface();
  // At the end both textures are filled with the painting colour, so spots the brush missed are
  // covered too.
  EXPECT_EQ(surface->PaintedTexture()->lastClearColor(), kit.hatView->paintingColor);
  EXPECT_EQ(surface->RunTimeTexture()->lastClearColor(), kit.hatView->paintingColor);
  EXPECT_FALSE(kit.input.IsSubscribed(*kit.paintingController));
}

TEST(PaintingStep, HatWithoutControlPointsEndsOnTheFirstHold) {
  StepKit kit;
  kit.paintingController->StartStep(*kit.hatView);
  kit.input.Hold(kit.world.ScreenOf({0.5f, 0.5f, 0.0f}));
  EXPECT_EQ(kit.recorder.finished, 1);
  // With no points at all the coverage counts as complete, so 1 is reported and there is no share
  // of zero points to compute.
  EXPECT_EQ(kit.recorder.progress, (std::vector<float>{1.0f}));
}

TEST(PaintingStep, AHoldWhilePaintingIsNotActiveMovesTheBrushOutOfReach) {
  StepKit kit;
  kit.paintingController->StartStep(*kit.hatView);
  kit.input.Hold(kit.world.ScreenOf({0.5f, 0.5f, 0.0f}));  // ends the step
  // The step is over, so this direct call must neither paint nor finish a second time; the brush
  // goes to -10000 on each axis.
  kit.painting->SetInputPosition(kit.world.ScreenOf3({0.5f, 0.5f, 0.0f}));
  EXPECT_EQ(glm::vec3(BrushPosition(kit)), glm::vec3(-10000.0f));
  EXPECT_EQ(kit.recorder.finished, 1);
}

// Decoration: three spots on the hat; buttons are carried to the spot's screen point.
struct DecorationStep : ::testing::Test {
  // Starts the step and runs one frame, so the buttons are laid out before a test reads their
  // positions.
  DecorationStep() {
    kit.decorationController->StartStep(*kit.hatView);
    kit.world.Frames(1);
  }
  engine::ui::Image* Button(int i) { return kit.decoration->decorationImages[static_cast<std::size_t>(i)]; }
  engine::ui::Image* Outline(int i) { return kit.decoration->outlineImages[static_cast<std::size_t>(i)]; }
  // The spot of decoration i where it is now (the hat turns to each decoration's angle).
  glm::vec2 SpotOnScreen(int i) {
    return kit.world.ScreenOf(
        kit.hatView->decorationsDatas[static_cast<std::size_t>(i)].decorationObject->transform().position());
  }
  // Performs a whole carry: pick up, move, drop. The target is a screen point taken at the time of
  // the call, so callers must wait until the hat has stopped turning.
  void Carry(int button, glm::vec2 to) {
    kit.decoration->OnDecorationObjectClick(Button(button));
    kit.input.Hold(to);
    kit.input.Lift();
  }
  StepKit kit{{}, {}, {{1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 0.0f}}};
};

TEST_F(DecorationStep, PreparingShowsOneButtonPerDecorationAndOffersTheFirst) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Button(i)->gameObject().activeInHierarchy()) << i;
    EXPECT_EQ(Button(i)->sprite(),
              kit.hatView->decorationsDatas[static_cast<std::size_t>(i)].decorationSprite);
    // The size is 100 - 2 * 20 = 60 on both axes.
    auto& rect = static_cast<engine::RectTransform&>(Button(i)->transform());
    EXPECT_EQ(rect.rect().size, glm::vec2(60.0f, 60.0f)) << "inset 20 px in a 100 px holder";
  }
  EXPECT_FALSE(Button(3)->gameObject().activeInHierarchy()) << "beyond the hat's decorations";
  EXPECT_TRUE(Outline(0)->gameObject().activeSelf());
  // By 0.55 s the outline has faded in and the hat has turned to the first decoration's angle.
  kit.world.Seconds(0.55f);
  EXPECT_FLOAT_EQ(Outline(0)->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(Outline(1)->alpha(), 0.0f);
  const Game::Data::DecorationData& first = kit.hatView->decorationsDatas[0];
  EXPECT_TRUE(first.parent->activeSelf());
  // A decoration's parent object stays inactive until its turn comes.
  EXPECT_FALSE(kit.hatView->decorationsDatas[1].parent->activeSelf());
  EXPECT_NEAR(first.decorationRenderer->material()->GetFloat("_Transparency"), first.startTransparency,
              1e-5f);
  EXPECT_EQ(first.decorationRenderer->material()->GetColor("_Color"), first.startFrontColor);
  EXPECT_NEAR(kit.world.hat->transform().eulerAngles().y, first.decorationAngle.y, 1e-3f);
}

TEST_F(DecorationStep, OnlyTheHighlightedButtonCanBePickedUpAndAnEmptyLiftDoesNothing) {
  // A lift with nothing picked up must pass without effect before the wrong button is tried.
  kit.input.Lift();
  kit.decoration->OnDecorationObjectClick(Button(1));
  EXPECT_EQ(kit.decoration->currentImage(), nullptr);
  glm::vec3 before = Button(1)->transform().position();
  // As button 1 was not picked up, a hold has nothing to carry and the button stays in place.
  kit.input.Hold({300.0f, 300.0f});
  EXPECT_EQ(Button(1)->transform().position(), before);
  EXPECT_TRUE(kit.recorder.progress.empty());
}

TEST_F(DecorationStep, MissedDropsFlyBackWithoutProgress) {
  kit.world.Seconds(0.55f);
  glm::vec3 home = Button(0)->transform().position();
  struct Drop {
    const char* name;
    glm::vec2 at;
  };
  // On the hat but more than 2 units from the spot at (1, 1); and off the hat.
  const Drop drops[] = {{"FarOnTheHat", SpotOnScreen(2)}, {"OffTheHat", glm::vec2(kit.world.Nowhere())}};
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.name);
    kit.decoration->OnDecorationObjectClick(Button(0));
    kit.input.Hold(d.at);
    EXPECT_NEAR(glm::distance(glm::vec2(Button(0)->transform().position()), d.at), 0.0f, 1e-2f);
    kit.input.Lift();
    // The button is released at the lift itself, although its flight home is still to come.
    EXPECT_EQ(kit.decoration->currentImage(), nullptr);
    kit.world.Seconds(0.15f);
    EXPECT_NE(Button(0)->transform().position(), home) << "still flying";
    // In total 0.35 s have passed since the drop, and the button must be home again so that the
    // next round starts from the same place.
    kit.world.Seconds(0.2f);
    EXPECT_NEAR(glm::distance(Button(0)->transform().position(), home), 0.0f, 1e-3f);
    EXPECT_TRUE(kit.recorder.progress.empty());
    // A miss keeps the same decoration on offer.
    EXPECT_EQ(kit.decoration->currentIndex(), 0);
  }
}

TEST_F(DecorationStep, PlacingAllThreeReportsThirdsSettlesEachAndEnds) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    kit.world.Seconds(0.55f);  // the hat has turned to this decoration
    // The button disappears and the progress is reported straight away with the drop; the colours
    // need the following second to settle.
    Carry(i, SpotOnScreen(i));
    EXPECT_FALSE(Button(i)->gameObject().activeSelf());
    ASSERT_EQ(kit.recorder.progress.size(), static_cast<std::size_t>(i + 1));
    // The reports are 1/3, 2/3 and 1, one for each placed decoration.
    EXPECT_FLOAT_EQ(kit.recorder.progress.back(), static_cast<float>(i + 1) / 3.0f);
    kit.world.Seconds(1.05f);
    const Game::Data::DecorationData& d = kit.hatView->decorationsDatas[static_cast<std::size_t>(i)];
    std::shared_ptr<engine::Material> m = d.decorationRenderer->material();
    EXPECT_NEAR(m->GetFloat("_Transparency"), d.finishTransparency, 1e-5f);
    EXPECT_NEAR(glm::distance(m->GetColor("_Color"), d.finishFrontColor), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(m->GetColor("_ColorBack"), d.finishBackColor), 0.0f, 1e-5f);
    EXPECT_FALSE(Outline(i)->gameObject().activeSelf());
    // The holder, which is the button's parent, has slid down to -200.
    EXPECT_NEAR(Button(i)->transform().parent()->position().y, -200.0f, 1e-3f);
    if (i < 2) {
      EXPECT_EQ(kit.decoration->currentIndex(), i + 1);
      EXPECT_TRUE(Outline(i + 1)->gameObject().activeSelf());
    }
  }
  EXPECT_EQ(kit.recorder.finished, 1);
  // After the last decoration the index goes back to 0 and does not point past the end.
  EXPECT_EQ(kit.decoration->currentIndex(), 0);
  EXPECT_FALSE(kit.input.IsSubscribed(*kit.decorationController));
}

TEST(DecorationStepErrors, MoreDecorationsThanButtonsIsAnErrorLineNotACrash) {
  // Two decorations but one button, as the last argument limits the buttons.
  StepKit kit{{}, {}, {{1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}}, 1};
  engine::LogCapture log;
  kit.decorationController->StartStep(*kit.hatView);
  EXPECT_FALSE(log.Errors().empty());
  kit.world.Seconds(0.6f);
  kit.decoration->OnDecorationObjectClick(kit.decoration->decorationImages[0]);
  kit.input.Hold(
      kit.world.ScreenOf(kit.hatView->decorationsDatas[0].decorationObject->transform().position()));
  kit.input.Lift();  // the second decoration has no button: offered without one, nothing breaks
  // The share counts decorations and not buttons, so one placed of two gives 0.5.
  EXPECT_EQ(kit.recorder.progress, (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace steps_testing

namespace steps_testing {
namespace {

TEST(DecorationButtonPress, APressOnTheHighlightedButtonPicksItUpThroughTheUi) {
  StepKit kit{{}, {}, {{1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}}};
  engine::GameObject& canvas =
      kit.world.engine.CreateObject("Canvas", &kit.world.engine.scenes().persistentScene(), true);
  canvas.AddComponent<engine::ui::Canvas>();
  // The decoration view is moved under the canvas so that pointer events can reach its buttons.
  kit.decoration->transform().SetParent(&canvas.transform(), false);
  engine::ui::EventSystem events(kit.world.engine);
  // Each button's press component needs the view, to which it passes the press on.
  for (engine::ui::Image* button : kit.decoration->decorationImages)
    button->gameObject().AddComponent<Game::View::DecorationButtonPress>().view = kit.decoration;
  kit.decorationController->StartStep(*kit.hatView);
  kit.world.Frames(1);

  // Presses at the centre of the button's rectangle and releases at the same point one frame
  // later.
  auto press = [&](engine::ui::Image* button) {
    engine::PlatformEvent down;
    down.kind = engine::PlatformEvent::Kind::PointerDown;
    down.position = static_cast<engine::RectTransform&>(button->transform()).worldRect().center();
    kit.world.engine.Frame(1.0f / 60.0f, {down});
    engine::PlatformEvent up = down;
    up.kind = engine::PlatformEvent::Kind::PointerUp;
    kit.world.engine.Frame(1.0f / 60.0f, {up});
  };
  press(kit.decoration->decorationImages[1]);
  EXPECT_EQ(kit.decoration->currentImage(), nullptr) << "not the highlighted one";
  press(kit.decoration->decorationImages[0]);
  // The button is still held after the pointer has gone up: in these tests the drop comes from
  // kit.input.Lift, which is not called here.
  EXPECT_EQ(kit.decoration->currentImage(), kit.decoration->decorationImages[0]);
}

}  // namespace
}  // namespace steps_testing
