#pragma once
#include "engine/scene/Component.h"
#include "gameplay/objects/LaserBeam.h"

namespace Drevak {

/// A laser on a timer: the jaws open over the last 0.25 s of `delay` (the beam is off),
/// then the beam burns for `dura` while the jaws close over its last 0.25 s, and again.
/// The beam starts at the beam object and points along the laser's right. The electric
/// laser differs only in what stops its beam and in leaving its sparks alone while off.
class TimedLaser : public eng::Component {
public:
    LaserBeam beam;
    float delay = 4;                         ///< seconds off before the jaws open
    float dura = 5;                          ///< seconds on before the jaws close
    eng::Ref<eng::SceneObject> Left, Right;  ///< the jaws, moved along their local y
    glm::vec3 direction{0};                  ///< not read
    bool isOpen = false;                     ///< the beam is on
    DamageInfo damageInfo;                   ///< handed to the hero in the beam

    static constexpr float kJawTime = 0.25f;                     ///< seconds a jaw takes to move
    static constexpr float kJawsApart = 0.35f, kJawsIn = 0.24f;  ///< local y of the upper jaw
    static constexpr int kDamage = 10;

    void describe(eng::Fields& f) override;

protected:
    /// The layers that end the beam on a wall.
    virtual eng::LayerMask walls() const = 0;
    /// Whether the sparks stop while the beam is off.
    virtual bool stopsSparksWhenOff() const = 0;
    /// The sound hub's clip heard as the beam comes on.
    virtual const char* onClip() const = 0;

private:
    void onStart() override;
    void onFrame() override;
    void openStep();
    void closeStep();
};

class ItemLaser final : public TimedLaser {
protected:
    eng::LayerMask walls() const override;
    bool stopsSparksWhenOff() const override { return true; }
    const char* onClip() const override { return "effLaserOn"; }
};

/// Passes platforms by reflecting off them: only the ground stops it.
class ItemElectricLaser final : public TimedLaser {
public:
    ItemElectricLaser();

protected:
    eng::LayerMask walls() const override;
    bool stopsSparksWhenOff() const override { return false; }
    const char* onClip() const override { return "effElectricZap"; }
};

}  // namespace Drevak
