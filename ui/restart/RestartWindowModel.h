// The restart window's model. It holds no state.
#pragma once

namespace UI::Restart {

class RestartWindowModel {};

}  // namespace UI::Restart
