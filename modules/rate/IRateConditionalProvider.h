// The game's progress value for the rate prompt (a level, a number of sales): the prompt may
// show once it reaches RateUsConfig::Value. The module binds none; the game binds one.
#pragma once

#include <cstdint>

namespace VarnelCommon::RateUs {

class IRateConditionalProvider {
 public:
  virtual ~IRateConditionalProvider() = default;
  virtual std::int32_t GetConditionalValue() = 0;
};

}  // namespace VarnelCommon::RateUs
