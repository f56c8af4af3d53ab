/*
 * Each frame a free, living archer checks a circle around itself for its target layers. If the
 * circle is empty it walks between its limits when allowed to; otherwise it shoots, and _hasAttack
 * then holds further shots back until the reload() routine clears it. Before ChangeStat() frees
 * it, and after Dead(), onFrame() does nothing.
 */
#include "gameplay/allies/AgentRescue.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Loader.h"
#include "gameplay/player/Arrow.h"

namespace Drevak {
namespace {
constexpr float kRightLimitMargin = 0.2f;  ///< stops this short of the right limit
constexpr float kLeftLimitMargin = 0.5f;   ///< and this short of the left one
constexpr float kArrowStun = 0.25f;        ///< seconds
}  // namespace

void AgentRescue::describe(eng::Fields& f) {
    f("_target", _target);
    f("_skeletonKorvel", _skeletonKorvel);
    f("_skinName", _skinName);
    f("_animator", _animator);
    f("_firePoint", _firePoint);
    f("_damage", _damage);
    f("_radius", _radius);
    f("_layerTarget", _layerTarget);
    f("_speed", _speed);
    f("_isMove", _isMove);
    f("_posBoss", _posBoss);
    f("_posLeft", _posLeft);
    f("_posRight", _posRight);
    f("arrowPrefab", arrowPrefab);
    f("isUnlock", isUnlock);
}

void AgentRescue::onStart() {
    if (_skeletonKorvel && !_skinName.empty()) _skeletonKorvel->setSkin(_skinName);
}

// Ignored while still caged or already dead, so the death clip starts once.
void AgentRescue::Dead() {
    if (!isUnlock || _isDead) return;
    if (_animator) {
        _animator->setBool("isDead", true);
        _animator->crossFade("1_/die A", kTransition);
    }
    _isDead = true;
}

void AgentRescue::onFrame() {
    if (_isDead || !isUnlock) return;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    if (!physics->overlapCircle(glm::vec2(object().position()), _radius, _layerTarget)) {
        // An empty circle also reopens the shot gate, so whatever enters next is shot at on that
        // same frame.
        _canShoot = _hasAttack = false;
        if (_isMove) walk();
        eng::log::debug("not target");
        return;
    }
    _canShoot = true;
    eng::log::debug("on target");
    if (!_hasAttack) {
        _hasAttack = true;
        shoot();
    }
}

void AgentRescue::shoot() {
    glm::vec3 from = _firePoint ? _firePoint->position() : object().position();
    // Without a target the arrow is aimed one unit to the right of its start.
    glm::vec3 at = _target ? _target->position() : from + glm::vec3(1, 0, 0);
    glm::vec3 dir = at - object().position();
    // Normalizing a zero vector would give NaN, so a target exactly at the archer's position falls
    // back to straight right.
    dir = glm::length(dir) > 0 ? glm::normalize(dir) : glm::vec3(1, 0, 0);
    eng::LoadErrors errors;
    eng::SceneObject* shot = eng::Loader::instantiate(world(), arrowPrefab, "{}", nullptr, errors);
    if (shot) {
        shot->setPosition(from);
        DamageInfo info;
        info.damage = _damage;
        info.hitDirection = 1;
        info.isKnockBack = true;
        info.stunTime = kArrowStun;
        info.stunForce = 0;
        if (auto* arrow = shot->get<Arrow>())
            arrow->Active(int(object().slot()), dir, std::move(info));
        else
            eng::log::error("archer: the arrow template {} has no Arrow", arrowPrefab);
    } else {
        eng::log::error("archer: {}", errors.joined());
    }
    face(!_target || _target->position().x >= object().position().x);
    if (_animator) _animator->crossFade("1_/arrow straight", kTransition);
    // Runs even when the arrow could not be made, so a bad template logs an error once per reload
    // instead of on every frame.
    start(reload());
}

eng::Routine AgentRescue::reload() {
    co_await eng::seconds(kShotPose);
    if (_animator) _animator->setBool("isRun", false);
    co_await eng::seconds(kReload);
    _hasAttack = false;
}

void AgentRescue::face(bool right) {
    object().setEuler({0, right ? 0.0f : 180.0f, 0});
}

void AgentRescue::walk() {
    if (!_posLeft || !_posRight) return;
    const float x = object().position().x;
    // With the limit at x = 10 the archer halts from 9.8 on. Returning before any step is taken
    // keeps it there.
    if (x >= _posRight->position().x - kRightLimitMargin) {
        if (_animator) _animator->setBool("isRun", false);
        eng::log::debug("vao phai");
        return;
    }
    if (x <= _posLeft->position().x + kLeftLimitMargin) {
        if (_animator) _animator->setBool("isRun", false);
        eng::log::debug("vao trai");
        return;
    }
    if (_animator) _animator->setBool("isRun", true);
    // Goes right while level with _posBoss or left of it, and left once past it. Without _posBoss
    // it goes right.
    const bool right = !_posBoss || x <= _posBoss->position().x;
    face(right);
    glm::vec3 goal = right ? _posRight->position() : _posLeft->position();
    glm::vec3 here = object().position();
    glm::vec3 to = goal - here;
    const float step = _speed * time().delta;
    // The last step lands exactly on the goal instead of overshooting. At speed 2 and a 0.02 s
    // frame the step is 0.04 units.
    object().setPosition(glm::length(to) <= step ? goal : here + glm::normalize(to) * step);
}

}  // namespace Drevak
