#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/LevelTypes.h"

namespace Drevak {

/// A cage door that opens when the hero stands beside it holding a key of its colour. The
/// key is used up, and a moment later the ally inside is set free.
class ItemDoorRescue final : public eng::Component {
public:
    TypeKey _typeKey = TypeKey::NONE;  ///< the colour that opens it
    eng::Ref<eng::SceneObject> _doorGO;
    eng::Ref<eng::Collider2D> _boxCollider;
    /// Probe points beside the cage: the left probe looks left of its point, the right one right.
    eng::Ref<eng::SceneObject> _tranformLeft, _tranformRight;
    eng::LayerMask _layerTarget;
    glm::vec2 _sizeBox{1, 1};
    eng::Ref<eng::SceneObject> _agentRescue;    ///< the caged ally
    std::vector<eng::Asset<eng::Sprite>> Keys;  ///< lock signs by colour - 1
    eng::Ref<eng::SpriteRenderer> sprKey;       ///< the lock's colour sign
    int countTargetRight = 0;                   ///< what the last probe found
    bool _hasOpenDoor = false;

    /// Seconds between the door opening and the ally walking free.
    static constexpr float kFreeDelay = 0.8f;

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;
    /// One probe: whether it found something on the target layers.
    bool probe(eng::SceneObject* from, float dirX);
    bool heroHoldsKey() const;
    void open();
    eng::Routine freeAlly();
};

}  // namespace Drevak
