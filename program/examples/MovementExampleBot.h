// Plays the movement example as a person would, with one finger: each round presses, drags a
// loop (right, up, left, down) across the screen, lifts, and waits for the body to glide to a
// stop. A round counts when the body travelled at least a few world units during it.
#pragma once

#include <memory>

#include "program/examples/Example.h"

namespace program {

// The row of `--example movement`: the scene "MovementExample" with the example's types.
Example MovementExample();
std::unique_ptr<ExampleBot> MakeMovementExampleBot(int rounds);

}  // namespace program
