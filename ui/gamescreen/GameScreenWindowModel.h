// The game screen's model. It holds no state: the screen shows only what the game signals
// tell it.
#pragma once

namespace UI::GameScreen {

class GameScreenWindowModel {};

}  // namespace UI::GameScreen
