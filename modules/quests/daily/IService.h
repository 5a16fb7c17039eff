// The module's own start and stop contract for its services: the host calls Initialize and
// Dispose itself (the container does not), so nothing runs before the host asks.
#pragma once

namespace VarnelCommon::Quest::Scripts {

class IService {
 public:
  virtual ~IService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};

class IDailyQuestService : public IService {
 public:
  virtual void ShowWindow() = 0;
};

class IAchievementsService : public IService {
 public:
  virtual void ShowWindow() = 0;
};

}  // namespace VarnelCommon::Quest::Scripts
