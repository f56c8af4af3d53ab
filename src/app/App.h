#pragma once

namespace brick {

/// Opens the window and plays until it closes; returns the process exit code.
int runGame();

}  // namespace brick
