#pragma once

namespace eng {

class Engine;
class Physics2D;

/// Registers the physics component types under their class names.
void registerPhysicsTypes();
/// Adds the physics service to the engine and hooks it into the world's frame.
Physics2D& installPhysics(Engine& engine);

}  // namespace eng
