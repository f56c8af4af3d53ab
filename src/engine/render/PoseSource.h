#pragma once
#include <glm/glm.hpp>

namespace eng {

class SceneObject;

/// Lets a simulation hand the drawing a smoother pose than the transform holds: physics
/// steps at 50 Hz while frames come at 60 Hz, so bodies are drawn at a pose interpolated
/// between steps. Drawing asks every registered source in turn; the first that knows the
/// object wins.
class PoseSource {
public:
    virtual ~PoseSource() = default;
    /// Writes the world position and the angle about z (degrees) to draw the object at,
    /// and returns true; false when this source has nothing to say about it.
    virtual bool drawPose(const SceneObject& obj, glm::vec3& position, float& angleDegrees) const = 0;

    /// Writes how far from its transform to draw the object (and so its descendants):
    /// a body interpolated between physics steps carries the pictures on it along.
    virtual bool drawOffset(const SceneObject&, glm::vec2&) const { return false; }

    static void add(const PoseSource* source);
    static void remove(const PoseSource* source);
    /// Asks the registered sources; false when none knows the object.
    static bool query(const SceneObject& obj, glm::vec3& position, float& angleDegrees);
    static bool queryOffset(const SceneObject& obj, glm::vec2& offset);
};

}  // namespace eng
