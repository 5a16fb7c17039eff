// Without a browser to hand it to, a checked link is only reported: a trace line
// {"kind":"link","url":...} and an info line, so a run shows which page a player would see.
#pragma once

#include "engine/platform/LinkOpener.h"

namespace platform {

class HeadlessLinkOpener : public engine::LinkOpener {
 private:
  bool OpenChecked(const std::string& url) override;
};

}  // namespace platform
