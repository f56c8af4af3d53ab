#pragma once
#include <string>
#include <vector>

#include "gameplay/objects/BaseItem.h"

namespace eng {
class SkeletonAnimation;
}

namespace Drevak {

/// The win door: a locked cage with a captive. Touching it wins the level, whatever the
/// number of enemies left. The captive wears a random skin not yet owned, which the win
/// popup can then offer (`SkinName`; empty when every skin is owned).
class ItemDoor final : public BaseItem {
public:
    bool openDoor = false;
    eng::Ref<eng::SceneObject> lockDoor;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  ///< the captive
    eng::Ref<eng::SceneObject> Left, Right;              ///< side anchors
    glm::vec3 CheckBox{1, 2, 0};                         ///< side box size
    bool isLeft = false, isRight = false;
    std::vector<std::string> ListSkinLocked;
    std::string SkinName;

    void describe(eng::Fields& f) override;

    /// The rescue-skin choice: levels above 5 draw from the whole coin catalogue, earlier
    /// ones from entry 12 on.
    void IV_ChangeSkinRescue();
    /// Fills `list` afresh with the skins of `catalogue` from `startID` on that are not
    /// owned, and dresses the captive in one of them; with none, the captive keeps its
    /// look and `SkinName` is empty.
    void RandomSkin(const std::vector<std::string>& catalogue, size_t startID,
                    std::vector<std::string>& list);
    void BreakDoor();
    void AnimRescue(std::string_view keyPose);
    void OpenDoor() {}
    void SetTextEneMyKill(int, int) {}

    static constexpr float kSideOffset = 1.5f;  ///< where the hero is put beside the door
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr int kEarlyCatalogueStart = 12;
    static constexpr int kEarlyLevels = 5;

private:
    void onEnable() override;
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void play(std::string_view pose, float speed);
};

}  // namespace Drevak
