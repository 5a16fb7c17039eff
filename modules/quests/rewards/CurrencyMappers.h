// Pays a reward into the player's wallet by its currency name: "coins" and "keys".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/di/Deps.h"
#include "modules/quests/data/QuestConfigs.h"
#include "persistence/BaseUserProfileModel.h"

namespace VarnelCommon::Quest::Scripts {

class ICurrencyMapper {
 public:
  virtual ~ICurrencyMapper() = default;
  virtual void Apply(const Data::RewardData& data) = 0;
};

// Adds to "coins"; a refusal is the log line "Can't added coins".
class GoldCurrencyMapper : public ICurrencyMapper {
 public:
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel>;
  explicit GoldCurrencyMapper(UserProfile::BaseUserProfileModel& profile) : _profile(profile) {}
  void Apply(const Data::RewardData& data) override;

 private:
  UserProfile::BaseUserProfileModel& _profile;
};

// Adds to "keys"; a refusal is the error line "Can't added keys".
class KeysCurrencyMapper : public ICurrencyMapper {
 public:
  using Deps = engine::di::Deps<UserProfile::BaseUserProfileModel>;
  explicit KeysCurrencyMapper(UserProfile::BaseUserProfileModel& profile) : _profile(profile) {}
  void Apply(const Data::RewardData& data) override;

 private:
  UserProfile::BaseUserProfileModel& _profile;
};

class CurrencyMappersContainer {
 public:
  using Deps = engine::di::Deps<KeysCurrencyMapper, GoldCurrencyMapper>;
  CurrencyMappersContainer(KeysCurrencyMapper& keysCurrencyMapper, GoldCurrencyMapper& goldCurrencyMapper);

  // Throws "not found mapper from : <type>" for another currency name.
  ICurrencyMapper& Get(const std::string& type) const;

 private:
  std::map<std::string, ICurrencyMapper*> _mappers;
};

class CurrencyContentMapper {
 public:
  using Deps = engine::di::Deps<CurrencyMappersContainer>;
  explicit CurrencyContentMapper(CurrencyMappersContainer& container) : _container(container) {}

  void ApplyContent(const Data::RewardData& data);
  void ApplyContent(const std::vector<Data::RewardData>& list);

 private:
  CurrencyMappersContainer& _container;
};

}  // namespace VarnelCommon::Quest::Scripts
