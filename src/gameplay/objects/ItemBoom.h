#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "gameplay/objects/Mechanism.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

/// A bomb: it explodes on the first target of `_layerTarget` that comes within `_radius`
/// and hurts that one target only. Its spawner or crane rearms it.
class ItemBoom final : public eng::Component {
public:
    int _damage = 0;  ///< not read
    eng::Ref<eng::SceneObject> _boomGO;
    eng::Ref<eng::ParticleSystem> _fxExplosion;
    float _radius = 0.5f;
    eng::LayerMask _layerTarget;
    bool hasExplosion = false;
    glm::vec3 OriginalPos{0};  ///< the blast's local home
    DamageInfo damageInfo;
    eng::Ref<eng::Collider2D> _collider2D;
    eng::Ref<eng::Rigidbody2D> _rigidbody2D;

    static constexpr int kDamage = 100;
    static constexpr float kGrown = 0.55f, kGrowTime = 0.5f;

    void describe(eng::Fields& f) override;
    /// Rearms the bomb with this body type: shown, collider on, grown from nothing.
    void InitBoom(eng::BodyType type);

private:
    void onStart() override;
    void onFrame() override;
};

/// Drops a new bomb from its place `delay` seconds after each blast.
class ItemBoomSpawn final : public eng::Component {
public:
    eng::Ref<ItemBoom> itemBoom;
    float delay = 2;
    float currentTime = 0;
    glm::vec3 OriginalAnchor{0};

    void describe(eng::Fields& f) override;
    void InitBoom();

private:
    void onStart() override;
    void onFrame() override;
};

/// A crane carriage shuttling along its rail with a bomb in its clamp. While the hero stands
/// on its button the carriage halts and the clamp opens, so the bomb falls; a new bomb grows
/// in the clamp `delay` seconds after each blast. The first press shows the carriage with
/// the camera.
class ItemBoomMachine final : public eng::Component {
public:
    Shuttle shuttle;
    eng::Ref<eng::LineRenderer> linePath;
    PressButton button;
    eng::Ref<eng::SceneObject> BoomAnchor;   ///< not read
    eng::Ref<eng::SceneObject> Left, Right;  ///< the clamp arms
    eng::Ref<ItemBoom> itemBoom;
    float TimeMove = 0;  ///< not read
    bool hasStop = false;
    float currentTime = 0;
    float delay = 3;
    bool setCamTarget = false, returnCamTarget = false;

    static constexpr float kClampOpen = 20, kClampTurn = 5;  ///< degrees, degrees per frame
    static constexpr float kCamToCarriage = 0.4f, kCamBack = 0.1f, kCamRelease = 0.2f;
    static constexpr float kCamHold = 1.55f;

    void describe(eng::Fields& f) override;
    void InitBoom();

private:
    void onEnable() override;
    void onFrame() override;
};

}  // namespace Drevak
