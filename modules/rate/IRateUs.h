// The platform's flavour of asking for a rating. MarkRated() starts it; OnRateApp is raised
// once the player has rated (a good rating in the popup, or at once where the platform shows
// its own prompt). Both flavours live here, chosen by RateUsInstaller's `flavour`.
#pragma once

#include "engine/core/Event.h"
#include "engine/di/Deps.h"

namespace VarnelCommon::RateUs {

class RateUsPopupController;

class IRateUs {
 public:
  virtual ~IRateUs() = default;
  engine::Event<> OnRateApp;
  virtual void MarkRated() = 0;

 protected:
  IRateUs() {
    OnRateApp.Add([] {});
  }
};

// Android: MarkRated shows the star popup; a good rating there is the rating.
class AndroidRateUs : public IRateUs {
 public:
  using Deps = engine::di::Deps<RateUsPopupController>;
  explicit AndroidRateUs(RateUsPopupController& rateUsPopupController);
  ~AndroidRateUs() override;
  AndroidRateUs(const AndroidRateUs&) = delete;
  AndroidRateUs& operator=(const AndroidRateUs&) = delete;

  void MarkRated() override;

 private:
  void RaiseOnRateApp() { OnRateApp.Invoke(); }

  RateUsPopupController& rateUsPopupController_;
};

// iOS: the system shows its own review prompt, so the game counts as rated at once, without a
// popup of ours.
class IosRateUs : public IRateUs {
 public:
  void MarkRated() override;
};

}  // namespace VarnelCommon::RateUs
