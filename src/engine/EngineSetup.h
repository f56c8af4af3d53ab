#pragma once
#include "engine/Engine.h"

namespace eng {

/// Registers every component and asset type of the engine (once per process is enough;
/// doing it again is harmless).
void registerEngineTypes();

/// Installs the engine's services in their order: input, web requests, drawing (a window
/// when the options ask for one), the UI's pointer routing, animation and audio; and
/// connects them (pointers to the UI, window sizes to drawing). Returns false when a
/// window was asked for and could not be opened.
bool installEngineServices(Engine& engine);

}  // namespace eng
