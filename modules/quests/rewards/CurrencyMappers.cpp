/*
 * Routes a reward to the wallet entry its currency name selects. CurrencyContentMapper asks the
 * container for the mapper registered under the reward's Type, and that mapper updates the profile
 * and traces the outcome. A refused update is logged and traced but not reported to the caller,
 * whereas an unregistered name throws.
 */
#include "modules/quests/rewards/CurrencyMappers.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "persistence/Currencies.h"

namespace VarnelCommon::Quest::Scripts {

namespace {
void TracePayment(const Data::RewardData& data, bool isPaid) {
  engine::Trace::Write(
      "quest", {{"event", "pay"}, {"currency", data.Type}, {"amount", data.Amount}, {"paid", isPaid}});
}
}  // namespace

void GoldCurrencyMapper::Apply(const Data::RewardData& data) {
  bool isPaid = _profile.TryUpdateWallet(UserProfile::Currencies::COINS, data.Amount);
  TracePayment(data, isPaid);
  if (!isPaid) engine::Log::Info("Can't added coins");
}

void KeysCurrencyMapper::Apply(const Data::RewardData& data) {
  bool isPaid = _profile.TryUpdateWallet(UserProfile::Currencies::KEYS, data.Amount);
  TracePayment(data, isPaid);
  if (!isPaid) engine::Log::Error("Can't added keys");
}

// The map holds plain pointers to mappers it does not own, so both must outlive the container.
CurrencyMappersContainer::CurrencyMappersContainer(KeysCurrencyMapper& keysCurrencyMapper,
                                                   GoldCurrencyMapper& goldCurrencyMapper) {
  _mappers[UserProfile::Currencies::COINS] = &goldCurrencyMapper;
  _mappers[UserProfile::Currencies::KEYS] = &keysCurrencyMapper;
}

ICurrencyMapper& CurrencyMappersContainer::Get(const std::string& type) const {
  auto found = _mappers.find(type);
  if (found == _mappers.end()) throw std::runtime_error("not found mapper from : " + type);
  return *found->second;
}

void CurrencyContentMapper::ApplyContent(const Data::RewardData& data) {
  _container.Get(data.Type).Apply(data);
}

// Pays in list order. A name without a mapper throws midway: earlier entries are then already paid
// and later ones are not reached.
void CurrencyContentMapper::ApplyContent(const std::vector<Data::RewardData>& list) {
  for (const Data::RewardData& data : list) ApplyContent(data);
}

}  // namespace VarnelCommon::Quest::Scripts
