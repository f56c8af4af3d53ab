#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class b2Body;

namespace eng {

class Physics2D;

/// How a body moves: by forces and contacts, by its velocity alone, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };
inline constexpr const char* kBodyTypeNames[] = {"Dynamic", "Kinematic", "Static"};
template <>
struct EnumNames<BodyType> {
    static constexpr const char* const* names = kBodyTypeNames;
    static constexpr int count = 3;
};

/// `Force` is applied over the next physics step (newtons); `Impulse` changes the velocity at
/// once (newton-seconds).
enum class ForceMode { Force, Impulse };

/// Puts its object under the control of the 2D physics. Colliders on this object and on
/// descendants without a body of their own become parts of this body.
///
/// The body follows its transform when code, a tween or a parent moves it, and writes its
/// pose back after each physics step. Positions are world units (x, y); angles are degrees
/// about z. Values set while the object is inactive apply when it becomes active.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    /// Switching keeps the velocity, except to Static which stops the body.
    void setBodyType(BodyType t);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }

    glm::vec2 velocity() const;  ///< units per second
    void setVelocity(glm::vec2 v);
    float angularVelocity() const;  ///< degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    /// Kilograms; the shapes keep their proportions of it.
    float mass() const { return mass_; }
    void setMass(float kg);
    float drag() const { return drag_; }
    void setDrag(float d);

    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    /// Keeps the body at its x or y (it still moves along the other axis).
    bool freezePositionX() const { return freezeX_; }
    bool freezePositionY() const { return freezeY_; }
    void setFreezePosition(bool x, bool y) {
        freezeX_ = x;
        freezeY_ = y;
    }

    void addForce(glm::vec2 force, ForceMode mode = ForceMode::Force);

    /// A body that is not simulated takes no part in contacts, triggers or queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    /// The body's place now (which may be ahead of the transform inside a step).
    glm::vec2 position() const;
    /// Teleports the body and its transform.
    void setPosition(glm::vec2 p);
    float rotation() const;  ///< degrees

    /// Where to draw the body this frame: between its last two physics poses, so that 50 Hz
    /// physics looks smooth at any frame rate. Falls back to the transform when code has moved
    /// it since.
    glm::vec2 drawPosition() const;
    float drawAngle() const;  ///< degrees
    /// The correction from the object's transform to its drawn pose: premultiply the world
    /// matrices of the object and its descendants by it.
    glm::mat4 drawCorrection() const;
    bool interpolate = true;

    /// Present in the simulation (active, enabled and with a physics service).
    bool inSimulation() const { return body_ != nullptr; }

    void describe(Fields& f) override;

private:
    friend class Physics2D;
    void onEnable() override;
    void onDisable() override;

    BodyType type_ = BodyType::Dynamic;
    glm::vec2 velocity_{0};
    glm::vec2 pendingForce_{0};  ///< forces added before the body was made
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false, freezeX_ = false, freezeY_ = false;
    bool simulated_ = true;

    // Kept by the physics service.
    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    bool massDirty_ = true;
    glm::vec2 lastPos_{0};  ///< the transform pose at the end of the last sync
    float lastAngle_ = 0;
    uint64_t lastVersion_ = 0;
    int depth_ = 0;
    // Kinematic bodies steered toward a moved transform, and bodies carried by a parent.
    bool driven_ = false;
    bool jumped_ = false;  ///< teleported to its transform this step
    glm::vec2 drivenTarget_{0};
    float drivenAngle_ = 0;
    glm::vec2 savedVelocity_{0};
    float savedAngular_ = 0;
    glm::vec2 carry_{0};
    glm::vec2 frozenAt_{0};
    // Interpolation, in the parent's frame so that riders of moving parents draw steadily.
    glm::vec2 prevLocal_{0}, curLocal_{0};
    float prevAngle_ = 0, curAngle_ = 0;
    bool physicsMoved_ = false;
    glm::vec2 drawPos_{0};
    float drawAngle_ = 0;
    glm::vec3 drawnFrom_{0};  ///< the world position the drawn pose was computed for
};

}  // namespace eng
