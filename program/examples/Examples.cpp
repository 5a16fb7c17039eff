/*
 * Builds the table of examples once, on first use, and finds a row by its exact name.
 */
#include "program/examples/Example.h"

#include "program/examples/MovementExampleBot.h"
#include "program/examples/QuestsExampleBot.h"
#include "program/examples/RateExampleBot.h"
#include "program/examples/ShopExampleBot.h"

namespace program {

const std::vector<Example>& Examples() {
  // One row per optional module's example scene.
  static const std::vector<Example> examples = {
      QuestsExample(),
      RateExample(),
      MovementExample(),
      ShopExample(),
  };
  return examples;
}

// Compares text, not pointers. The result stays valid because the static table is not changed
// after it is built.
const Example* FindExample(std::string_view name) {
  for (const Example& example : Examples())
    if (name == example.name) return &example;
  return nullptr;
}

}  // namespace program
