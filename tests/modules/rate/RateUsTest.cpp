// The rate prompt end to end inside one context: the threshold, the popup's stars and buttons,
// a good rating marking the game rated for good (also in the saved file, across a restart), the
// iOS flavour without a popup, and the installer's failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Context.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NativeDataFolder.h"
#include "modules/rate/IRateConditionalProvider.h"
#include "modules/rate/RateUsData.h"
#include "modules/rate/RateUsInstaller.h"
#include "modules/rate/RateUsPopupController.h"
#include "modules/rate/RateUsPopupView.h"
#include "modules/rate/RateUsService.h"
#include "persistence/DataContainer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempFolder.h"

namespace VarnelCommon::RateUs {
namespace {

// Drives the rate service through engine buttons and checks the popup, the saved record and the
// links it asked to open. The fixture owns what outlives a scene: the engine, the save container,
// the opener, the progress value and one popup. Each Install builds a fresh context over these, so
// a test can drop or repeat a context and see what is kept. A test sets the progress, asks for the
// window, clicks, then reads the results.
constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=org.milliner.game";

// Records the links in order and opens nothing. It answers true, so the caller sees a successful
// opening. The override is private, so callers go through LinkOpener.
class RecordingOpener : public engine::LinkOpener {
 public:
  std::vector<std::string> opened;

 private:
  bool OpenChecked(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

// The tests change value between two calls on the same service, so the service has to ask for it
// anew at each request.
class Progress : public IRateConditionalProvider {
 public:
  std::int32_t value = 0;
  std::int32_t GetConditionalValue() override { return value; }
};

// The popup as a scene holds it: inactive, five stars, a rate and a later button.
struct Popup {
  Popup(engine::Engine& engine, int stars, int images) {
    engine::GameObject& object = engine.CreateObject("RatePopup", nullptr, true);
    // Inactive before the view is added, so the view is created only at its first activation, when
    // the sprites and buttons set below are in place.
    object.SetActive(false);
    view = &object.AddComponent<RateUsPopupView>();
    full = std::make_shared<engine::Sprite>("star_full");
    empty = std::make_shared<engine::Sprite>("star_empty");
    view->fullStarSprite = full;
    view->unfullStarSprite = empty;
    for (int i = 0; i < stars; ++i)
      view->starsButton.push_back(
          &engine.CreateObject("Star", nullptr, true).AddComponent<engine::ui::Button>());
    for (int i = 0; i < images; ++i)
      view->starsImage.push_back(
          &engine.CreateObject("StarImage", nullptr, true).AddComponent<engine::ui::Image>());
    view->rateButton = &engine.CreateObject("Rate", nullptr, true).AddComponent<engine::ui::Button>();
    view->laterButton = &engine.CreateObject("Later", nullptr, true).AddComponent<engine::ui::Button>();
  }
  // Which stars show full, in order.
  std::vector<bool> FullStars() const {
    std::vector<bool> out;
    // Compares the sprite pointers, not their names, so the view has to use the very sprite it was
    // given.
    for (auto* image : view->starsImage) out.push_back(image->sprite() == full);
    return out;
  }

  RateUsPopupView* view = nullptr;
  std::shared_ptr<engine::Sprite> full, empty;
};

class RateUs : public ::testing::Test {
 protected:
  RateUs() : engine(MILLINER_SOURCE_DIR "/assets"), folder(temp.root().string()) {
    engine::Log::SetEchoToStderr(false);
    config.Value = 3;
    config.RateUrl = STORE_PAGE;
  }
  ~RateUs() override {
    // The contexts hold bindings to the engine and its scene, so they go before the engine shuts
    // down.
    contexts.clear();
    engine.Shutdown();
    engine::Log::SetEchoToStderr(true);
  }

  // A started context with the module installed in the given flavour; the project's save
  // container survives it, as it survives a scene.
  engine::di::Context& Install(const std::string& flavour = "Android", bool bindsProvider = true) {
    // Held by unique_ptr, so the returned reference stays good when a second Install makes the
    // vector grow. It ends with contexts.clear().
    contexts.push_back(std::make_unique<engine::di::Context>("RateScene"));
    engine::di::Context& context = *contexts.back();
    context.Bind<engine::Engine>().FromInstance(engine);
    context.Bind<engine::Scene>().FromInstance(engine.scenes().persistentScene());
    context.Bind<SaveSystem::DataContainer>().FromInstance(dataContainer);
    context.Bind<engine::LinkOpener>().FromInstance(opener);
    if (bindsProvider) context.Bind<IRateConditionalProvider>().FromInstance(progress);
    Installers::RateSettingsInstaller settings;
    settings.config = &config;
    Installers::RateUsInstaller installer;
    installer.flavour = flavour;
    context.Install(settings, installer);
    context.Start();
    return context;
  }

  // Stars count from 1 and buttons from 0: Rate(4) clicks starsButton[3]. Rate(0) clicks no star,
  // only the rate button.
  void Rate(int stars) {
    if (stars > 0) popup.view->starsButton[static_cast<std::size_t>(stars - 1)]->onClick.Invoke();
    popup.view->rateButton->onClick.Invoke();
  }
  bool WasRated() { return dataContainer.GetData<RateUsData>().WasRated(); }

  // Members are made in this order, and it matters: folder needs temp, dataContainer needs folder,
  // and popup creates its objects in engine.
  engine::LogCapture log;
  test_support::TempFolder temp{"rate"};
  engine::Engine engine;
  engine::NativeDataFolder folder;
  SaveSystem::DataContainer dataContainer{folder};
  RecordingOpener opener;
  Progress progress;
  RateUsConfig config;
  Popup popup{engine, 5, 5};
  std::vector<std::unique_ptr<engine::di::Context>> contexts;
};

TEST_F(RateUs, ShowsThePopupOnceTheProgressReachesTheThreshold) {
  RateUsService& service = Install().Resolve<RateUsService>();
  progress.value = 2;
  service.ShowRateWindow();
  EXPECT_FALSE(popup.view->isShown());
  progress.value = 3;
  service.ShowRateWindow();
  EXPECT_TRUE(popup.view->isShown());
  EXPECT_EQ(popup.FullStars(), std::vector<bool>(5, false));
  EXPECT_FALSE(WasRated());
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RateUs, OnlyFourStarsOrMoreRateAndOpenTheStorePage) {
  struct Case {
    int stars;  // 0: the rate button before any star
    bool isRated;
  };
  // 3 and 4 stand on either side of the limit. The 0 case comes first, while no star of the shared
  // popup has been clicked.
  for (const Case c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.stars);
    // The container outlives the contexts and would keep the last case's rated record in memory.
    // The file is therefore emptied first and then loaded over it by LoadAll.
    temp.Write("Saves/RateUsData.sav", "{}");  // each case starts unrated
    contexts.clear();
    dataContainer.LoadAll();
    opener.opened.clear();
    RateUsService& service = Install().Resolve<RateUsService>();
    progress.value = 3;
    service.ShowRateWindow();
    ASSERT_TRUE(popup.view->isShown());
    Rate(c.stars);
    EXPECT_FALSE(popup.view->isShown()) << "every rating hides the popup";
    EXPECT_EQ(WasRated(), c.isRated);
    EXPECT_EQ(opener.opened, c.isRated ? std::vector<std::string>{STORE_PAGE} : std::vector<std::string>{});
    // Unrated, it asks again next time; rated, never again, however far the progress goes.
    progress.value = 100;
    service.ShowRateWindow();
    EXPECT_EQ(popup.view->isShown(), !c.isRated);
    // The popup is shared by the cases; left open, it would satisfy the next case's isShown check
    // by itself.
    popup.view->Hide();
  }
}

TEST_F(RateUs, LaterClosesAndTheStarsKeepTheirLook) {
  RateUsService& service = Install().Resolve<RateUsService>();
  progress.value = 5;
  service.ShowRateWindow();
  popup.view->starsButton[1]->onClick.Invoke();
  EXPECT_EQ(popup.FullStars(), (std::vector<bool>{true, true, false, false, false}));
  popup.view->laterButton->onClick.Invoke();
  EXPECT_FALSE(popup.view->isShown());
  EXPECT_FALSE(WasRated());
  // Showing again does not reset the choice: the click on starsButton[1] still counts as 2 stars,
  // which is below four and so does not rate.
  service.ShowRateWindow();
  EXPECT_EQ(popup.view->currentRate(), 2);
  EXPECT_EQ(popup.FullStars(), (std::vector<bool>{true, true, false, false, false}));
  popup.view->rateButton->onClick.Invoke();  // the kept two stars
  EXPECT_FALSE(WasRated());
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RateUs, TheIosFlavourRatesAtOnceWithoutThePopup) {
  RateUsService& service = Install("iOS").Resolve<RateUsService>();
  // The threshold of 3 holds in this flavour too: a progress of 2 does nothing.
  progress.value = 2;
  service.ShowRateWindow();
  EXPECT_FALSE(WasRated());
  progress.value = 3;
  service.ShowRateWindow();
  EXPECT_TRUE(WasRated());
  EXPECT_FALSE(popup.view->isShown());
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RateUs, ARatedGameStaysRatedAcrossARestartAndASecondInstall) {
  {
    RateUsService& service = Install().Resolve<RateUsService>();
    progress.value = 3;
    service.ShowRateWindow();
    Rate(4);
    ASSERT_TRUE(WasRated());
    // The scene installed again (a reload) goes on with the same record.
    EXPECT_NO_THROW(Install());
    // Both contexts share dataContainer, which already held the record at the second install.
    // Replacing it with a new one would show here as false.
    EXPECT_TRUE(WasRated());
    ASSERT_TRUE(dataContainer.Save());
  }
  EXPECT_NE(temp.Read("Saves/RateUsData.sav").find("\"wasRated\": true"), std::string::npos)
      << temp.Read("Saves/RateUsData.sav");
  contexts.clear();
  SaveSystem::DataContainer nextRun(folder);
  // A new container on the same folder plays the restart. Registering the type is enough to get
  // the saved value; LoadAll is not called.
  nextRun.RegisterSaveable(std::make_unique<RateUsData>());
  EXPECT_TRUE(nextRun.GetData<RateUsData>().WasRated());
}

TEST_F(RateUs, WithoutAConditionProviderTheServiceCannotBeMade) {
  // The try covers both Install and Resolve, so the error may come from either, but its text has
  // to name the missing interface.
  try {
    Install("Android", false).Resolve<RateUsService>();
    ADD_FAILURE() << "the service was made";
  } catch (const std::exception& e) {
    EXPECT_TRUE(test_support::Contains(e.what(), "IRateConditionalProvider")) << e.what();
  }
  try {
    Install("Windows Phone");
    ADD_FAILURE() << "an unknown flavour was installed";
  } catch (const std::exception& e) {
    EXPECT_TRUE(test_support::Contains(e.what(), "Windows Phone")) << e.what();
  }
}

TEST_F(RateUs, MoreStarButtonsThanImagesIsAnErrorLineButThePopupStillCloses) {
  Popup uneven(engine, 5, 3);
  uneven.view->gameObject().SetActive(true);  // the view is created
  EXPECT_EQ(test_support::ErrorsWith(log, "5 star buttons but 3 star images").size(), 1u);
  // The fifth button has no image among the three, so its click leaves the rate at 0. The third
  // button has one and fills images 0 to 2.
  uneven.view->starsButton[4]->onClick.Invoke();  // no image: nothing
  EXPECT_EQ(uneven.view->currentRate(), 0);
  uneven.view->starsButton[2]->onClick.Invoke();
  EXPECT_EQ(uneven.FullStars(), (std::vector<bool>{true, true, true}));
  int laters = 0;
  // No context is installed here, so the test listens itself; a count of 1 shows that the click is
  // passed on once.
  uneven.view->OnLaterButtonClick.Add([&] { ++laters; });
  uneven.view->laterButton->onClick.Invoke();
  EXPECT_EQ(laters, 1);
}

}  // namespace
}  // namespace VarnelCommon::RateUs
