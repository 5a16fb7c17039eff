/*
 * Wires the quest module into a dependency injection context. Most bindings only describe how an
 * object is to be made; the saved records at the end are the exception, being resolved and
 * registered during the install itself. Scene components are looked up in the hierarchy, while
 * list rows are copied from templates by MakeRow and parked under one group that PoolGroup finds
 * or creates.
 */
#include "modules/quests/QuestModuleInstaller.h"

#include <memory>
#include <string>

#include "app/common/FrameEventsBroadcaster.h"
#include "engine/contexts/SceneBindings.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/Errors.h"
#include "modules/quests/ExampleQuestContoller.h"
#include "modules/quests/achievements/AchievementDataProvider.h"
#include "modules/quests/achievements/AchievementProgressCounter.h"
#include "modules/quests/achievements/AchievementsService.h"
#include "modules/quests/daily/DailyQuestProgressCounter.h"
#include "modules/quests/daily/DailyQuestService.h"
#include "modules/quests/daily/DailyQuestsDataProvider.h"
#include "modules/quests/daily/DailyTaskDataProvider.h"
#include "modules/quests/daily/EventsLogger.h"
#include "modules/quests/data/QuestRecords.h"
#include "modules/quests/rewards/ClaimCommands.h"
#include "modules/quests/rewards/CurrencyMappers.h"
#include "modules/quests/rewards/QuestNotificationView.h"
#include "modules/quests/rewards/ShowNotificationCommand.h"
#include "modules/quests/windows/AchievementsWindow.h"
#include "modules/quests/windows/DailyQuestWindow.h"
#include "modules/quests/windows/RowPools.h"
#include "persistence/DataContainer.h"

namespace VarnelCommon::Quest::Scripts {

namespace {

using engine::contexts::FromHierarchy;
using engine::di::Injection;

// The scene group pooled rows wait under, made on first use.
engine::Transform& PoolGroup(engine::di::Context& context) {
  // Searches only the scene's root objects, by name, so both row pools end up sharing one group.
  // Renaming the object or moving it under a parent would make the next call create another.
  engine::Scene& scene = context.Resolve<engine::Scene>();
  for (engine::GameObject* root : scene.rootObjects())
    if (root->name() == "ObjectPool") return root->transform();
  return context.Resolve<engine::Engine>().CreateObject("ObjectPool", &scene).transform();
}

// A row: the component T of a new copy of template `name`, inactive, under the pool group.
template <class T>
T* MakeRow(engine::di::Context& context, const std::string& name) {
  engine::Engine& engine = context.Resolve<engine::Engine>();
  engine::TemplateRef source = engine.resources().LoadTemplate(name);
  // Filled through the reference capture while the copy is being set up, then returned to the
  // pool.
  T* row = nullptr;
  engine.InstantiateInto(
      *source, &context.Resolve<engine::Scene>(), &PoolGroup(context), [&](engine::GameObject& root) {
        row = root.GetComponentInChildren<T>(true);
        // Fails with the template and type names here, so a template lacking the component does
        // not hand the pool a null row.
        if (row == nullptr)
          throw engine::di::Error("template '" + name + "' has no " + engine::di::TypeName<T>());
        root.SetActive(false);  // pooled rows wait inactive
        // Injects the whole copied tree, not just T. This is why both pool bindings pass
        // Injection::Skip: the row has already received its dependencies by the time it is
        // returned.
        engine::contexts::InjectTree(root, context);
      });
  return row;
}

template <class T>
void BindFromHierarchy(engine::di::Context& context) {
  // Used for components that already sit in the scene, the two windows, the notification view and
  // the example controller, so nothing is constructed for them.
  context.Bind<T>().FromMethod(FromHierarchy<T>(), Injection::Skip).AsSingle();
}

}  // namespace

// DataContainer has to be resolvable from this context before the install runs, because it is
// resolved at the end of this method and not on later demand.
void QuestModuleInstaller::InstallBindings(engine::di::Context& context) {
  // Achievements.
  context.Bind<AchievementDataProvider>().AsSingle();
  context.Bind<IAchievementsService>().To<AchievementsService>().AsSingle();
  // Transient, so each resolve yields a separate counter, unlike the single service bound above
  // it.
  context.Bind<AchievementProgressCounter>().AsTransient();
  context.BindMemoryPool<AchievementItem, AchievementItemMemoryPool>()
      .WithInitialSize(ACHIEVEMENT_POOL_SIZE)
      .FromMethod([](engine::di::Context& c) { return MakeRow<AchievementItem>(c, "AchievementItem"); },
                  Injection::Skip);
  BindFromHierarchy<AchievementsWindow>(context);
  context.Bind<ClaimAchievementRewardCommand>().AsSingle();

  // Daily quests.
  context.Bind<DailyQuestsDataProvider>().AsSingle();
  context.Bind<IDailyQuestService>().To<DailyQuestService>().AsSingle();
  // The daily counter and the task provider are transient as well; the quest, event and reward
  // objects around them are shared single instances.
  context.Bind<DailyQuestProgressCounter>().AsTransient();
  context.Bind<DailyTaskDataProvider>().AsTransient();
  context.Bind<QuestEventsProvider>().AsSingle();
  // The template is called "DailyItem" although the component is DailyQuestItem; the string has to
  // match the resource name, not the class.
  context.BindMemoryPool<DailyQuestItem, DailyQuestItemMemoryPool>()
      .WithInitialSize(DAILY_POOL_SIZE)
      .FromMethod([](engine::di::Context& c) { return MakeRow<DailyQuestItem>(c, "DailyItem"); },
                  Injection::Skip);
  context.Bind<ClaimDailyQuestRewardCommand>().AsSingle();
  context.Bind<ClaimExtraRewardCommand>().AsSingle();
  BindFromHierarchy<DailyQuestWindow>(context);

  // Content mappers.
  context.Bind<CurrencyContentMapper>().AsSingle();
  context.Bind<CurrencyMappersContainer>().AsSingle();
  context.Bind<GoldCurrencyMapper>().AsSingle();
  context.Bind<KeysCurrencyMapper>().AsSingle();

  // Common.
  context.Bind<IEventsLogger>().To<EventsLogger>().AsSingle();
  // One broadcaster is reachable through its interfaces and its own type. The example controller
  // asks for the concrete type, and this way it subscribes to the same instance that users of the
  // interfaces get.
  context.BindInterfacesAndSelfTo<Common::FrameEventsBroadcaster>().AsSingle();
  context.Bind<ShowNotificationCommand>().AsSingle();
  BindFromHierarchy<QuestNotificationView>(context);
  BindFromHierarchy<ExampleQuestContoller>(context);
  // A scene installed again (opened a second time) goes on with the records it left.
  auto& saves = context.Resolve<SaveSystem::DataContainer>();
  // Each record type is checked separately, so one that is already registered is kept while a
  // missing one is still added. A new record starts default-constructed and the container takes
  // ownership of it.
  if (!saves.IsRegistered<Data::AchievementsData>())
    saves.RegisterSaveable(std::make_unique<Data::AchievementsData>());
  if (!saves.IsRegistered<Data::DailyQuestData>())
    saves.RegisterSaveable(std::make_unique<Data::DailyQuestData>());
}

}  // namespace VarnelCommon::Quest::Scripts
