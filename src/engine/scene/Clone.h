#pragma once
#include "engine/scene/SceneObject.h"

namespace eng {

class World;

/// Copies `source` and its descendants under `parent` (null: the scene root). Designer
/// fields are copied; references to objects inside the copied tree point into the copy.
/// The copy is activated last, so that its creation steps see every field set.
SceneObject* cloneObject(World& world, const SceneObject& source, SceneObject* parent, bool keepActive);

/// Copies one component's designer fields onto another of the same type.
void copyFields(Component& from, Component& to);

}  // namespace eng
