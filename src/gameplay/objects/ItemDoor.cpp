/*
 * Runs the level's exit: shows a captive, notes from which side the hero comes, and wins the level
 * on touch. Enabling resets the door and, 0.1 s later, picks the captive's skin. Each frame the
 * side boxes may set `isLeft` or `isRight`; the trigger uses them to choose where the hero is
 * moved, and `AnimRescue` uses `isLeft` to turn the captive.
 */
#include "gameplay/objects/ItemDoor.h"

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemDoor::describe(eng::Fields& f) {
    BaseItem::describe(f);
    f("openDoor", openDoor);
    f("lockDoor", lockDoor);
    f("skeletonAnimation", skeletonAnimation);
    f("Left", Left);
    f("Right", Right);
    f("CheckBox", CheckBox);
    f("isLeft", isLeft);
    f("isRight", isRight);
    f("ListSkinLocked", ListSkinLocked);
    f("SkinName", SkinName);
}

void ItemDoor::play(std::string_view pose, float speed) {
    if (!skeletonAnimation) return;
    skeletonAnimation->timeScale = speed;
    skeletonAnimation->setAnimation(0, pose, true);
}

void ItemDoor::onEnable() {
    if (lockDoor) lockDoor->setActive(true);
    openDoor = false;
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setEnabled(true);
    play("1_/Cry 3", 1);
    isLeft = isRight = false;
    invoke("IV_ChangeSkinRescue", 0.1f, [this] { IV_ChangeSkinRescue(); });
}

// Level 5 still counts as early and starts at entry 12; level 6 starts at 0. Early levels fill a
// temporary list, so `ListSkinLocked` stays as it was. Without a skins link the catalogue is
// empty, and `SkinName` ends up empty too.
void ItemDoor::IV_ChangeSkinRescue() {
    SkinsLink* skins = GameplayLinks::get().skins;
    std::vector<std::string> catalogue = skins ? skins->skinDataCoin() : std::vector<std::string>{};
    if (orvex::sdk::GameRes::Level() > kEarlyLevels) {
        RandomSkin(catalogue, 0, ListSkinLocked);
    } else {
        std::vector<std::string> fresh;
        RandomSkin(catalogue, kEarlyCatalogueStart, fresh);
    }
}

// `list` must not be the same vector as `catalogue`, because it is emptied before the catalogue is
// read. Without a `DataManager` every skin counts as not owned.
void ItemDoor::RandomSkin(const std::vector<std::string>& catalogue, size_t startID,
                          std::vector<std::string>& list) {
    // Refilled at every choice: a pooled door must not draw skins owned since an earlier level.
    list.clear();
    DataManager* data = DataManager::Instance();
    for (size_t i = startID; i < catalogue.size(); ++i)
        if (!data || !data->IsUnlockSkin(catalogue[i])) list.push_back(catalogue[i]);
    if (list.empty()) {
        SkinName.clear();
        return;
    }
    SkinName = list[size_t(world().random().range(0, int(list.size())))];
    if (skeletonAnimation)
        if (auto* skeleton = skeletonAnimation->object().get<eng::Skeleton>()) skeleton->setSkin(SkinName);
}

// The flags are raised here but not lowered, so a side once seen stays noted until the next
// `onEnable`.
void ItemDoor::onFrame() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    glm::vec2 size(CheckBox.x, CheckBox.y);
    auto sees = [&](const eng::Ref<eng::SceneObject>& side) {
        if (!side) return false;
        eng::Collider2D* c = physics->overlapBox(glm::vec2(side->position()), size, 0);
        return c && onPlayerLayer(*c);
    };
    if (sees(Left)) isLeft = true;
    if (sees(Right)) isRight = true;
}

void ItemDoor::onTriggerEnter(eng::Collider2D& other) {
    if (!taggedPlayer(other)) return;
    float x = object().position().x;
    // With the door at x = 10 the hero goes to 11.5 or 8.5, or to 10 when no side was noted; right
    // wins if both were.
    float to = isRight ? x + kSideOffset : isLeft ? x - kSideOffset : x;
    HeroLink* link = GameplayLinks::get().hero;
    eng::SceneObject& hero = link && link->hero() ? *link->hero() : other.object();
    eng::tween::move(&hero, {to, hero.position().y, 0}, kMoveSeconds).ease(eng::Ease::Linear);
    // Off before the win is reported, so that the hero's slide to the door's side does not trigger
    // it again.
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setEnabled(false);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->onGameWin();
    if (auto* sound = object().get<eng::AudioSource>()) sound->play();
}

void ItemDoor::BreakDoor() {
    if (lockDoor) lockDoor->setActive(false);
}

// The pose name can be replaced or sped up: "1_/Happy 1" plays as "1_/Happy", and "1_/Happy 5" and
// "1_/Happy 6" run at double speed.
void ItemDoor::AnimRescue(std::string_view keyPose) {
    if (skeletonAnimation)
        skeletonAnimation->object().setLocalEuler(isLeft ? glm::vec3(0, 180, 0) : glm::vec3(0));
    if (keyPose == "1_/Happy 1")
        play("1_/Happy", 1);
    else if (keyPose == "1_/Happy 5" || keyPose == "1_/Happy 6")
        play(keyPose, 2);
    else
        play(keyPose, 1);
}

}  // namespace Drevak
