// Plays the rate prompt's example as a person would, with taps on its buttons. A round: raise
// the level to the threshold, ask for a rating, and then, with the Android flavour, first give
// three stars (the popup only closes), ask again and give four (the game is rated and the store
// page opens); with the iOS flavour the game is rated at once. A game already rated plays a round
// by asking once and seeing that nothing opens.
#pragma once

#include <memory>

#include "program/examples/Example.h"

namespace program {

// The row of `--example rate`: the scene "RateExample" with the module's and the example's types.
Example RateExample();
std::unique_ptr<ExampleBot> MakeRateExampleBot(int rounds);

}  // namespace program
