// What the window's process sets up for its system before anything else, one file per system.
#pragma once

namespace ashwicket::window {

void SetUpProcess();

}  // namespace ashwicket::window
