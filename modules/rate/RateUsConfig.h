// The rate prompt's authored settings: the progress value the game's condition must reach
// before the prompt shows, and the store page a good rating opens. Depends on the engine's
// settings objects only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/AuthoredData.h"

namespace VarnelCommon::RateUs {

class RateUsConfig : public engine::SettingsObject {
 public:
  std::int32_t Value = 0;  // threshold of IRateConditionalProvider::GetConditionalValue()
  std::string RateUrl;     // the store page, an http or https link

  static void Describe(engine::FieldList<RateUsConfig>& f) {
    f.Add("Value", &RateUsConfig::Value).Add("RateUrl", &RateUsConfig::RateUrl);
  }
};

}  // namespace VarnelCommon::RateUs
