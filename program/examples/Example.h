// A module's example scene, as `milliner --example NAME` opens it: the types its scene files
// name, the scene the run starts in, and the bot that plays it for `--autoplay N`. The table
// of every example lives in Examples.cpp; the game's own run knows none of them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::contexts {
class Contexts;
}

namespace program {

// Plays an example the way a person would: it looks at the scene and acts only through the
// touches and clicks it adds to the frame's platform events.
class ExampleBot {
 public:
  virtual ~ExampleBot() = default;
  // Adds this frame's input to `events`; calls engine.RequestQuit() once it is done.
  virtual void Think(engine::Engine& engine, engine::contexts::Contexts& contexts,
                     std::vector<engine::PlatformEvent>& events) = 0;
  // Rounds of the example played to their end; `--autoplay N` asks for N.
  virtual int roundsPlayed() const = 0;
};

struct Example {
  const char* name = "";         // --example NAME
  const char* scene = "";        // the scene the run opens first
  const char* description = "";  // one line for --help
  // Registers the module's and the example's component and settings types.
  void (*registerTypes)(engine::TypeRegistry& types) = nullptr;
  // The bot for `--autoplay rounds`.
  std::unique_ptr<ExampleBot> (*makeBot)(int rounds) = nullptr;
};

// Every example, in the order --help lists them.
const std::vector<Example>& Examples();
// The example called `name`, or nullptr.
const Example* FindExample(std::string_view name);

}  // namespace program
