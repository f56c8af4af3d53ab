#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace eng {
class LineRenderer;
class World;
}  // namespace eng

namespace Drevak {

class PlayerManager;

/// The hero when a collider of `mask` lies within `radius` of `centre`, else null.
PlayerManager* playerInReach(eng::World& world, const eng::SceneObject* centre, float radius,
                             eng::LayerMask mask);
/// The hero's steering value (-1..1), 0 without input.
float steeringOf(const PlayerManager* player);
/// `from` moved straight toward `to` by at most `maxDelta`, never past it.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta);
/// Moves an object's world position toward a point by at most `maxDelta`.
void moveObjectTowards(eng::SceneObject* obj, glm::vec3 to, float maxDelta);
/// Turns an object's local rotation toward these euler angles by at most `maxDegrees`.
void turnTowards(eng::SceneObject* obj, glm::vec3 eulerDegrees, float maxDegrees);
/// Lays a rail of two points between two anchors, each raised by 0.25.
void drawRail(eng::LineRenderer* rail, const eng::SceneObject* from, const eng::SceneObject* to);

/// The lever of the switched mechanisms. The hero in reach sets it by walking against it:
/// a steering value of exactly 1 throws it one way (`OpenPos`), exactly -1 the other
/// (`ClosePos`); the last push holds after the hero walks away.
struct Lever {
    eng::Ref<eng::SceneObject> ButtonAnchor;  ///< centre of the lever's reach
    eng::Ref<eng::SceneObject> Press;         ///< the lever itself, turned
    glm::vec3 OpenPos{0}, ClosePos{0};        ///< lever angles (degrees), set at start
    float buttonRadius = 1;
    eng::LayerMask layerPlayer;
    float _horizontal = 1;  ///< the last push

    static constexpr float kThrow = 45;        ///< degrees either side of upright
    static constexpr float kTurnPerFrame = 5;  ///< degrees

    /// Declares the lever's fields under their own names in the owner.
    void describe(eng::Fields& f);
    /// `ClosePos` (0, 0, 45) and `OpenPos` (0, 0, -45).
    void setAngles();
    /// The hero in reach, or null; its steering value, when not 0, becomes the last push.
    PlayerManager* read(eng::World& world);
    /// 1 or -1 when the last push was exactly that, else 0 (a partial push moves nothing).
    int setting() const { return _horizontal == 1 ? 1 : _horizontal == -1 ? -1 : 0; }
    /// Turns the lever toward `OpenPos` (true) or `ClosePos` by at most 5 degrees.
    void turn(bool open);
};

/// A pressure button: the hero standing within `buttonRadius` of `ButtonAnchor` holds it
/// down; the button top `Press` sinks toward `PressEnd` while held and rises back toward
/// `PressStart` when free, at 1 unit/s.
struct PressButton {
    eng::Ref<eng::SceneObject> ButtonAnchor, Press, PressStart, PressEnd;
    float buttonRadius = 1;
    eng::LayerMask layerPlayer;

    static constexpr float kPressSpeed = 1;  ///< units per second

    void describe(eng::Fields& f);
    /// The hero on the button, or null; moves the top for `dt` seconds either way.
    PlayerManager* step(eng::World& world, float dt);
};

/// A thing that shuttles between two stops, resting `timeWait` at each: moving platforms,
/// the sliding barrier, the bomb carriage. It first heads for `StartAnchor`.
struct Shuttle {
    eng::Ref<eng::SceneObject> StartAnchor, EndAnchor;
    eng::Ref<eng::SceneObject> mover;  ///< the platform, barrier or carriage
    float speed = 2;                   ///< units per second
    float timeWait = 1;                ///< seconds at each stop
    float currentTimeWait = 0;
    bool moveUp = false;  ///< heading for `EndAnchor`

    /// Declares the stops, the mover under `moverName`, and the motion numbers.
    void describeStops(eng::Fields& f, std::string_view moverName);
    void describeMotion(eng::Fields& f);
    /// Moves toward the current stop by `speed` x `dt`; only while standing exactly on it
    /// the wait runs down by `waitDt`, and at 0 the shuttle turns round.
    void step(float dt, float waitDt);
    /// Moves the mover toward one stop (true: the end) by `speed` x `dt`.
    void moveToward(bool end, float dt);
    /// Whether the mover is within `within` of a stop.
    bool near(bool end, float within) const;
};

}  // namespace Drevak
