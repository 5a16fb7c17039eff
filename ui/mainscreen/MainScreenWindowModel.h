// The main screen's model. It holds no state.
#pragma once

namespace UI::MainScreen {

class MainScreenWindowModel {};

}  // namespace UI::MainScreen
