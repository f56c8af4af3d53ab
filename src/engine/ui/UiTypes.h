#pragma once

namespace eng {
class Engine;
class UiEventSystem;

/// Registers the UI's component types and the pass that draws canvases after the world.
void registerUiTypes();
/// Adds the event system that routes pointers to the UI.
UiEventSystem& installUi(Engine& engine);
}  // namespace eng
