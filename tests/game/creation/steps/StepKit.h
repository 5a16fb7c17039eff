// Every step of the tests' world wired as the game scene wires it: the hat (HatView with
// bones, control points, animator, renderer, collider, decorations), the six views with
// their tools, the model drawer, the decoration panel, and the six controllers over the
// signal hub and a fake touch input.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/creation/steps/BurningHatStepController.h"
#include "game/creation/steps/CuttingHatStepController.h"
#include "game/creation/steps/DecorationHatStepController.h"
#include "game/creation/steps/FormingHatStepController.h"
#include "game/creation/steps/PaintingHatStepController.h"
#include "game/creation/steps/SteamingHatStepController.h"
#include "game/paint/ModelDrawer.h"
#include "tests/game/creation/steps/ToolFixture.h"

namespace steps_testing {

// The constructor works in dependency order: the hat first, then the drawer, the views with their
// tools, the panel, and last the controllers, which need all of these. With the default arguments
// the hat has no bones, control points or decorations, while the panel still gets four buttons.
struct StepKit {
  explicit StepKit(std::vector<glm::vec3> bonePositions = {}, std::vector<glm::vec3> pointPositions = {},
                   std::vector<glm::vec3> decorationSpots = {}, int buttons = 4)
      : recorder(hub) {
    engine::GameObject& h = *world.hat;
    animator = &world.AddHatAnimator();
    renderer = &h.AddComponent<engine::SkinnedMeshRenderer>();
    hatMaterial = std::make_shared<engine::Material>(nullptr, "Hat");
    // Front and back colours differ in each channel, so code that mixes them up cannot pass a
    // comparison.
    hatMaterial->SetColor("_Color", {0.2f, 0.3f, 0.4f, 1.0f});
    hatMaterial->SetColor("_ColorBack", {0.5f, 0.6f, 0.7f, 1.0f});
    renderer->SetSharedMaterial(hatMaterial);
    // The drawn mesh is also the collider's mesh, so a point hit by a ray lies on the rendered
    // surface.
    renderer->sharedMesh = world.hatMesh;
    hatView = &h.AddComponent<Game::View::HatView>();
    hatView->hatObject = &h;
    hatView->animator = animator;
    hatView->meshRenderer = renderer;
    hatView->meshCollider = world.collider;
    // Pure red for paint and pure blue for the burn make it plain which of the two has reached a
    // surface.
    hatView->paintingColor = {1.0f, 0.0f, 0.0f, 1.0f};
    hatView->burnColor = {0.0f, 0.0f, 1.0f, 1.0f};
    hatView->formingAngle = {0.0f, 30.0f, 0.0f};
    for (glm::vec3 p : bonePositions) {
      engine::GameObject& bone = world.Make("Bone", &h.transform());
      // Set after parenting and in world space, so a test can aim at the same coordinates it
      // passed in.
      bone.transform().SetPosition(p);
      // A tilt on all three axes gives steaming something to straighten; at zero the bones would
      // look finished from the start.
      bone.transform().SetLocalEulerAngles({20.0f, 10.0f, 5.0f});
      hatView->bones.push_back(&bone);
    }
    for (glm::vec3 p : pointPositions) {
      engine::GameObject& point = world.Make("ControlPoint", &h.transform());
      point.transform().SetPosition(p);
      hatView->controlPoints.push_back(&point);
    }
    // Has to come after hatView is set, because AddDecoration appends to its list and reads its
    // size.
    for (glm::vec3 p : decorationSpots) AddDecoration(p);

    drawerObject = &world.Make("ModelDrawer");
    // One drawer serves both painting and burning, which is how the burn can work on the surface
    // painted before it. It must exist before either view's Construct.
    drawer = &drawerObject->AddComponent<ModelDraw::Scripts::ModelDrawer>();

    steaming = &world.Make("Steaming").AddComponent<Game::View::SteamingHatStepView>();
    // Creates the tool, stores it in the kit and passes on its view in one statement. Tests reach
    // the tool's particles and material through the stored object.
    steaming->instrumentView = (steamer = std::make_unique<Tool>(world, "Steamer"))->view;
    cutting = &world.Make("Cutting").AddComponent<Game::View::CuttingHatStepView>();
    cutting->instrumentView = (cutter = std::make_unique<Tool>(world, "Cutter"))->view;
    painting = &world.Make("Painting").AddComponent<Game::View::PaintingHatStepView>();
    painting->instrumentView = (brush = std::make_unique<Tool>(world, "Brush"))->view;
    painting->Construct(*drawer);
    engine::GameObject& brushPart = world.Make("BrushPaint");
    brushPaintPart = &brushPart.AddComponent<engine::MeshRenderer>();
    // The paint is the second of two materials, behind the handle, so a view that recolours the
    // wrong slot can be noticed. brushPaintShared is already set here, since its member
    // initialiser runs before this body.
    brushPaintPart->sharedMaterials = {std::make_shared<engine::Material>(nullptr, "Handle"),
                                       brushPaintShared};
    painting->brushPaintPart = brushPaintPart;
    forming = &world.Make("Forming").AddComponent<Game::View::FormingHatStepView>();
    forming->instrumentView = (former = std::make_unique<Tool>(world, "Former"))->view;
    burning = &world.Make("Burning").AddComponent<Game::View::BurningHatStepView>();
    burning->Construct(*drawer);
    // Creates the decoration view, which the last controller below dereferences.
    BuildPanel(buttons);

    // The three turning steps each get a RotationController of their own, so stopping one leaves
    // the others alone. The constructors do not share one argument order.
    steamingController =
        std::make_unique<Game::Controllers::SteamingHatStepController>(*steaming, hub, input, rotations[0]);
    cuttingController =
        std::make_unique<Game::Controllers::CuttingHatStepController>(input, hub, *cutting, rotations[1]);
    paintingController =
        std::make_unique<Game::Controllers::PaintingHatStepController>(*painting, hub, input, rotations[2]);
    formingController = std::make_unique<Game::Controllers::FormingHatStepController>(*forming, hub, input);
    burningController = std::make_unique<Game::Controllers::BurningHatStepController>(*burning, hub);
    decorationController =
        std::make_unique<Game::Controllers::DecorationHatStepController>(*decoration, hub, input);
  }

  // Adds one decoration with its own parent, renderer, material and sprite, so changing one cannot
  // affect another.
  void AddDecoration(glm::vec3 spot) {
    Game::Data::DecorationData d;
    engine::GameObject& parent = world.Make("DecorationParent", &world.hat->transform());
    // Inactive before the child is made, so the decoration begins hidden even though its own
    // object is active.
    parent.SetActive(false);
    engine::GameObject& object = world.Make("Decoration", &parent.transform());
    object.transform().SetPosition(spot);
    d.parent = &parent;
    d.decorationObject = &object;
    d.decorationRenderer = &object.AddComponent<engine::MeshRenderer>();
    d.decorationRenderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr, "Decoration"));
    d.decorationSprite = std::make_shared<engine::Sprite>("Decoration");
    // The start and finish looks differ in both colours and in transparency (0.3 against 1), so a
    // test can tell which has been applied.
    d.startFrontColor = {0.1f, 0.1f, 0.1f, 1.0f};
    d.startBackColor = {0.2f, 0.2f, 0.2f, 1.0f};
    d.startTransparency = 0.3f;
    d.finishFrontColor = {0.9f, 0.8f, 0.7f, 1.0f};
    d.finishBackColor = {0.6f, 0.5f, 0.4f, 1.0f};
    d.finishTransparency = 1.0f;
    // The size is read before the push below, so angles go up in steps of 15: the first decoration
    // gets 15 degrees, the second 30. Each can be recognised by its angle.
    d.decorationAngle = {0.0f, 15.0f * static_cast<float>(hatView->decorationsDatas.size() + 1), 0.0f};
    hatView->decorationsDatas.push_back(d);
  }

  void BuildPanel(int buttons) {
    engine::GameObject& panel =
        world.engine.CreateObject("Panel", &world.engine.scenes().persistentScene(), true);
    // The cast is unchecked. It relies on the `true` passed to CreateObject, which asks for a
    // RectTransform; the same goes for the holders and buttons below.
    auto& panelRect = static_cast<engine::RectTransform&>(panel.transform());
    panelRect.SetSizeDelta({1000.0f, 200.0f});
    decoration = &panel.AddComponent<Game::View::DecorationHatStepView>();
    decoration->animator = &panel.AddComponent<engine::anim::Animator>();
    for (int i = 0; i < buttons; ++i) {
      engine::GameObject& holder = world.engine.CreateObject("Holder", nullptr, true);
      holder.transform().SetParent(&panel.transform(), false);
      auto& holderRect = static_cast<engine::RectTransform&>(holder.transform());
      holderRect.SetSizeDelta({100.0f, 100.0f});
      // Four holders sit at x = -300, -100, 100 and 300, an even row around 0 with gaps of 100
      // between them. A fifth would be at 500.
      holderRect.SetAnchoredPosition({-300.0f + 200.0f * static_cast<float>(i), 0.0f});
      engine::GameObject& button = world.engine.CreateObject("Button", nullptr, true);
      // Button and outline are siblings under one holder, so the outline can be shown or hidden
      // without touching the button.
      button.transform().SetParent(&holder.transform(), false);
      auto& buttonRect = static_cast<engine::RectTransform&>(button.transform());
      buttonRect.SetAnchorMin({0.0f, 0.0f});  // stretched over its holder, as authored
      buttonRect.SetAnchorMax({1.0f, 1.0f});
      // Filled in step with outlineImages: the same index in both lists means the same holder.
      decoration->decorationImages.push_back(&button.AddComponent<engine::ui::Image>());
      engine::GameObject& outline = world.engine.CreateObject("Outline", nullptr, true);
      outline.transform().SetParent(&holder.transform(), false);
      outline.SetActive(false);
      decoration->outlineImages.push_back(&outline.AddComponent<engine::ui::Image>());
      decoration->outlineImages.back()->SetRaycastTarget(false);  // presses go to the button
    }
  }

  // Declared first and so destroyed last: the members below refer to its objects and tweens.
  StepWorld world;
  Game::Controllers::SignalsController hub;
  // Must follow hub, since members are initialised in declaration order and the recorder
  // subscribes to the hub in its constructor.
  SignalRecorder recorder;
  FakePlayerInput input;
  // Filled once and never resized, so references to its elements stay valid for the life of the
  // kit.
  std::vector<Game::Controllers::RotationController> rotations{
      Game::Controllers::RotationController(world.tweens),
      Game::Controllers::RotationController(world.tweens),
      Game::Controllers::RotationController(world.tweens)};

  engine::anim::Animator* animator = nullptr;
  engine::SkinnedMeshRenderer* renderer = nullptr;
  std::shared_ptr<engine::Material> hatMaterial;
  Game::View::HatView* hatView = nullptr;
  engine::GameObject* drawerObject = nullptr;
  ModelDraw::Scripts::ModelDrawer* drawer = nullptr;
  engine::MeshRenderer* brushPaintPart = nullptr;
  std::shared_ptr<engine::Material> brushPaintShared =
      std::make_shared<engine::Material>(nullptr, "BrushPaint");

  std::unique_ptr<Tool> steamer, cutter, brush, former;
  Game::View::SteamingHatStepView* steaming = nullptr;
  Game::View::CuttingHatStepView* cutting = nullptr;
  Game::View::PaintingHatStepView* painting = nullptr;
  Game::View::FormingHatStepView* forming = nullptr;
  Game::View::BurningHatStepView* burning = nullptr;
  Game::View::DecorationHatStepView* decoration = nullptr;

  // The controllers come last so that they are destroyed first, while the views, the hub and the
  // input they were built with still exist.
  std::unique_ptr<Game::Controllers::SteamingHatStepController> steamingController;
  std::unique_ptr<Game::Controllers::CuttingHatStepController> cuttingController;
  std::unique_ptr<Game::Controllers::PaintingHatStepController> paintingController;
  std::unique_ptr<Game::Controllers::FormingHatStepController> formingController;
  std::unique_ptr<Game::Controllers::BurningHatStepController> burningController;
  std::unique_ptr<Game::Controllers::DecorationHatStepController> decorationController;
};

}  // namespace steps_testing
