#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "gameplay/objects/Mechanism.h"

namespace Drevak {

/// A rising air stream felt by a body: below the column top its lift speed grows by
/// `perStep` each physics step, at or above the top it falls by twice `speedPerSec`, so the
/// body bobs about the top.
struct Updraft {
    eng::Ref<eng::Rigidbody2D> body;
    float perStep = 0.2f;  ///< lift gained per physics step below the top
    float speed = 0;       ///< the body's lift speed, units per second

    /// A body entering the column: still when it comes in low, else the last lift
    /// reversed and weakened (it fell in from above).
    void enter(eng::Rigidbody2D* rb, float baseY, float speedPerSec);
    /// One physics step in the column: sets the body's vertical speed.
    void stay(float topY, float gravity);
};

/// An updraft column from the object up to `EndAnchor`: it lifts the hero, who bobs at the
/// top. The column is a trigger tagged "Wind", which the hero's ground probe takes for air.
class ItemWind : public eng::Component {
public:
    eng::Ref<eng::SceneObject> windFX;      ///< the column picture
    eng::Ref<eng::ParticleSystem> windVFX;  ///< the air stream
    eng::Ref<eng::SceneObject> EndAnchor;   ///< the column top
    float _lifeTime = 4;
    float movecount = 0;  ///< column height
    float maxWind = 0;    ///< world y of the top
    float speedPerSec = 0.2f;
    float gravity = 0;
    Updraft red;  ///< the hero

    /// A body that enters 4.5 or more above the base keeps part of its last lift, reversed.
    static constexpr float kHighEntry = 4.5f;
    static constexpr float kReverse = -1.7f;

    void describe(eng::Fields& f) override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;

protected:
    void setUp();
    void onStart() override { setUp(); }
};

/// An updraft set by a lever, which also lifts boxes (the layer "ItemPlatform"): pushed
/// right it blows, pushed left it stops. It is off from the first frame until pushed.
class ItemWindSwitch final : public ItemWind {
public:
    Lever lever;
    bool isOn = false;  ///< from the editor: turns the wind off at once at the start
    bool isOff = false;
    bool setCamTarget = false, returnCamTarget = false;
    Updraft box;

    ItemWindSwitch() { lever._horizontal = -1; }
    static constexpr float kCamToWind = 0.4f, kCamBack = 0.1f, kCamHold = 0.55f;
    static constexpr float kFade = 0.5f;  ///< seconds the column takes to grow or shrink

    void describe(eng::Fields& f) override;
    void TurnOnWind();
    void TurnOffWind();
    void onTriggerEnter(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;

private:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Drevak
