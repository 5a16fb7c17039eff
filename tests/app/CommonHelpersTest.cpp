// The shared package's small helpers: the injecting factory base, the transform helpers
// and the frame-event broadcaster.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/common/DiFactory.h"
#include "app/common/EngineExtensions.h"
#include "app/common/FrameEventsBroadcaster.h"
#include "engine/di/Context.h"

namespace {

struct Wallet {};

// Construct is the injection hook: it takes the Wallet by reference and keeps only its address, so
// the tests can check which instance arrived.
struct Product {
  Wallet* wallet = nullptr;
  void Construct(Wallet& w) { wallet = &w; }
};

class ProductFactory : public VarnelCommon::Common::DiFactory {
 public:
  std::unique_ptr<Product> Create() { return CreateInternal<Product>(); }
};

TEST(DiFactory, CreatesAndInjectsWithTheContainerThatInjectedIt) {
  engine::di::Context context("Game");
  context.Bind<Wallet>().AsSingle();
  // The factory must itself be bound here, because being resolved from this context is what gives
  // it the container it later injects with.
  context.Bind<ProductFactory>().AsSingle();
  context.Start();
  ProductFactory& factory = context.Resolve<ProductFactory>();
  std::unique_ptr<Product> product = factory.Create();
  EXPECT_EQ(product->wallet, &context.Resolve<Wallet>());
  // InjectObject fills an object the caller already owns, here one on the stack, whereas Create
  // also makes the object.
  Product existing;
  factory.InjectObject(existing);
  EXPECT_EQ(existing.wallet, &context.Resolve<Wallet>());
  context.Dispose();

  // Built by hand, so no container ever reached it; Create must throw std::logic_error rather than
  // return a Product with a null wallet.
  ProductFactory orphan;
  EXPECT_THROW(orphan.Create(), std::logic_error) << "a factory the container never injected says so";
}

TEST(EngineExtensions, ReparentingResetsTheLocalPose) {
  AppFixture t;
  engine::Transform& parent = t.Make("Parent").transform();
  // Parent and child both start with non-default poses, so a skipped reset would show. Keeping the
  // child's local position (1, 2, 3) would put it at (7, 4, 6) in the world instead of (5, 0, 0).
  parent.SetLocalPosition({5, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  engine::Transform& child = t.Make("Child").transform();
  child.SetLocalPosition({1, 2, 3});
  child.SetLocalEulerAngles({0, 45, 0});
  child.SetLocalScale({3, 3, 3});
  VarnelCommon::Common::Extensions::EngineExtensions::SetParentWithResetPosition(child, &parent);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_EQ(child.localPosition(), glm::vec3(0));
  EXPECT_EQ(child.localScale(), glm::vec3(1));
  // q and -q are the same rotation, hence the absolute value. Identity gives 1, while the old 45
  // degree turn would give about 0.924.
  EXPECT_NEAR(std::abs(child.localRotation().w), 1.0f, 1e-6f);
  EXPECT_EQ(child.position(), glm::vec3(5, 0, 0));

  VarnelCommon::Common::Extensions::EngineExtensions::SetActive(child, false);
  EXPECT_FALSE(child.gameObject().activeSelf());
}

TEST(FrameEventsBroadcaster, RaisesOnlyWhatHasHandlers) {
  VarnelCommon::Common::FrameEventsBroadcaster frames;
  int ticks = 0, disposes = 0;
  frames.Tick();  // nobody listens yet: nothing happens, nothing fails
  frames.OnTick.Add([&] { ++ticks; });
  frames.OnDispose.Add([&] { ++disposes; });
  frames.Tick();
  frames.LateTick();
  frames.FixedTick();
  frames.Dispose();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(disposes, 1);
}

}  // namespace

#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Viewport (10, 20) plus item (0, -300) is (10, -280), and the negated sum is (-10, 280). Local
// positions are set after parenting, so they are relative to the final parent.
TEST(EngineExtensions, FitIntoViewIsTheNegatedSumOfViewportAndChildPositions) {
  AppFixture t;
  engine::GameObject& view = t.Make("Achievements", true);
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  engine::GameObject& viewport = t.Make("Viewport", true);
  viewport.transform().SetParent(&view.transform());
  viewport.transform().SetLocalPosition({10, 20, 0});
  engine::GameObject& content = t.Make("Content", true);
  content.transform().SetParent(&viewport.transform());
  engine::GameObject& item = t.Make("Item", true);
  item.transform().SetParent(&content.transform());
  item.transform().SetLocalPosition({0, -300, 0});
  scroll.SetViewport(static_cast<engine::RectTransform*>(&viewport.transform()));
  scroll.SetContent(static_cast<engine::RectTransform*>(&content.transform()));

  glm::vec2 at = VarnelCommon::Common::Extensions::EngineExtensions::FitIntoView(scroll, item.transform());
  EXPECT_FLOAT_EQ(at.x, -10.0f);
  EXPECT_FLOAT_EQ(at.y, 280.0f);
}

}  // namespace
