// The contact sheet: one PNG of every piece of content, labelled, drawn on the GL device —
// each level's hat as it arrives and finished, every decoration, every customer and every
// window at phone size. It runs the real game headless on its own data folder, poses the
// content in the game's own scenes and composes the frames it reads back. Depends on the
// game runner and the content it finds in the level list.
#pragma once

#include <string>

#include "engine/platform/Backend.h"
#include "program/GameRunner.h"

namespace program {

// Renders the sheet into `file`; 0 when written, 1 (with an error line) when not. The
// options must make a GL device; their data folder receives the run's files.
int RunContactSheet(RunOptions options, const std::string& file, engine::Backend& backend);

}  // namespace program
