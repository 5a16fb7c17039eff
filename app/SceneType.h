// The scenes the game loads by name; the splash scene is opened by the engine and is not one.
#pragma once

namespace Core::Scenes {

enum class SceneType : int { Loading = 0, Game = 1, Ui = 2 };

}  // namespace Core::Scenes
