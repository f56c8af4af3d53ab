#pragma once
#include "gameplay/objects/BaseItem.h"

namespace eng {
class ClipPlayer;
}

namespace Drevak {

/// A checkpoint: lit once at the hero's touch, it becomes where a revive puts the hero.
class ItemSavePoint final : public BaseItem {
public:
    eng::Ref<eng::ClipPlayer> animShowText;
    eng::Ref<eng::SceneObject> objFire;
    eng::Ref<eng::SceneObject> checkPointText;
    bool IsEnable = false;

    void describe(eng::Fields& f) override;
    void enableCheckPoint();
    void resetSavePoint();
    glm::vec3 getPosReborn() const { return object().position(); }

private:
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
