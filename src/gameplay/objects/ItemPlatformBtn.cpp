/*
 * Two independent mechanisms that work each frame. ItemPlatformBtn sweeps for contacts and toggles
 * the platform object, with hasCollision remembering that a press has hidden it. Item4Plane eases
 * the wheel one way and its first two platforms the other.
 */
#include "gameplay/objects/ItemPlatformBtn.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Fields.h"

namespace Drevak {

void ItemPlatformBtn::describe(eng::Fields& f) {
    f("_radius", _radius);
    f("_btnTf", _btnTf);
    f("_platformGo", _platformGo);
    f("_layerTarget", _layerTarget);
    f("_timeDelay", _timeDelay);
    f("hasCollision", hasCollision);
}

void ItemPlatformBtn::onFrame() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics || !_btnTf) return;
    auto hits = physics->circleCastAll(glm::vec2(_btnTf->position()), _radius, {0, 1}, kSweep);
    // The cap does not affect the result, as only zero or more than zero is tested.
    const size_t count = std::min<size_t>(hits.size(), kBuffer);
    if (count > 0) {
        if (_platformGo) _platformGo->setActive(false);
        hasCollision = true;
        return;
    }
    // Until a press has hidden the platform, no time is counted and the platform is not touched.
    if (!hasCollision) return;
    eng::log::debug("va ={}", count);
    // A new press leaves the count as it is: 0.6 s free, a press, then 0.4 s free brings the
    // platform back.
    _timeDelay += time().delta;
    if (_timeDelay >= kReturnAfter) {
        hasCollision = false;
        _timeDelay = 0;
        if (_platformGo) _platformGo->setActive(true);
    }
}

void Item4Plane::describe(eng::Fields& f) {
    f("speed", speed);
    f("pl", pl);
}

namespace {
/// Normalised linear interpolation of two rotations, the short way round.
glm::quat nlerp(glm::quat a, glm::quat b, float t) {
    // b and -b are the same rotation; a negative dot product means the blend would take the long
    // way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}
glm::quat turnedBy(const eng::SceneObject& o, float degrees) {
    glm::vec3 e = o.localEuler();
    return glm::quat(glm::radians(glm::vec3(e.x, e.y, e.z + degrees)));
}
}  // namespace

void Item4Plane::onFrame() {
    // The target is always 15 degrees ahead of the current angle, so it is never caught up. At
    // speed 3 and 1/60 s, t is 0.05 and the turn about 0.75 degrees; the cap at 1 limits a long
    // frame to 15.
    const float t = std::min(1.0f, speed * time().delta);
    object().setLocalRotation(nlerp(object().localRotation(), turnedBy(object(), kStep), t));
    eng::SceneObject* first = pl.size() > 0 ? pl[0].get() : nullptr;
    if (!first) return;
    // Taken from the first platform and used for both, so the second eases toward the first one's
    // angle.
    const glm::quat back = turnedBy(*first, -kStep);
    first->setLocalRotation(nlerp(first->localRotation(), back, t));
    if (eng::SceneObject* second = pl.size() > 1 ? pl[1].get() : nullptr)
        second->setLocalRotation(nlerp(second->localRotation(), back, t));
}

}  // namespace Drevak
