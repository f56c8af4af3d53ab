#pragma once
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/LevelTypes.h"

namespace Drevak {

/// A coloured key lying in the level. Touched by the hero, it joins the hero's key list
/// and lights its colour on the HUD's key row.
class ItemKey final : public eng::Component {
public:
    TypeKey keyColor = TypeKey::NONE;
    std::vector<eng::Asset<eng::Sprite>> sprKeys;  ///< by colour - 1: yellow, blue, red
    eng::Ref<eng::SpriteRenderer> sprThisKey;
    eng::Ref<eng::ParticleSystem> FXEatKey;  ///< the pick-up burst
    eng::Ref<eng::ParticleSystem> FXKey;     ///< the idle glow
    int ease = 0;                            ///< an eng::Ease; not read

    void describe(eng::Fields& f) override;
    /// The take effects: the glow stops, the burst plays and the HUD's key lights up.
    void TakeKey();
    void ChangeSprKey(const eng::Asset<eng::Sprite>& sprite);

private:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// A second kind of key: near the hero it marks the hero as holding a key of its colour
/// (`PlayerManager.hasKey`, `typeKey`), which opens nothing.
class ItemKeyRescue final : public eng::Component {
public:
    TypeKey _typeKey = TypeKey::NONE;
    eng::Ref<eng::ParticleSystem> _fx;
    eng::Ref<eng::SceneObject> _keyGO;
    float _radius = 0.5f;
    eng::LayerMask _layerTarget;
    bool hasCollision = false;  ///< nothing sets it

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Drevak
