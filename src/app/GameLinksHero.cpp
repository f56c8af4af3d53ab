/*
 * Carries calls from the level session, the hub and the HUD to the hero and the camera. The
 * targets are found anew on each call through the current world, so nothing here holds on to a
 * scene object, and a call without a hero or camera has no effect. Weapons and items arrive as
 * asset paths and are turned into template components first. wearSkin() and bindInput() are the
 * two with an inner order to respect.
 */
#include "app/GameLinksHero.h"
#include "app/LiveObject.h"

#include <string>
#include <typeinfo>

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/TouchControls.h"
#include "gameplay/player/Weapon.h"
#include "ui/hud/PlayScreenCtl.h"

namespace brick::links {
namespace {

using namespace Drevak;

template <class T>
T* find() {
    return liveObject<T>();
}

/// The component at the root of a template (a weapon, an item), loaded once per world.
template <class T>
T* templateRoot(std::string_view path) {
    // The template is loaded into the current world, so without one there is nothing to return.
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    // Returns the component of the prototype itself, not of a new instance, so the caller gets an
    // object it does not own and must not destroy.
    T* root = t && t->prototype() ? t->prototype()->get<T>() : nullptr;
    // One message covers both failures, a template that did not load and a root without the wanted
    // component; the joined load errors tell them apart.
    if (!root) eng::log::error("{}: no {} at its root {}", path, typeid(T).name(), errors.joined());
    return root;
}

// Every method begins with its own search for the PlayerManager, and some then need a part of it,
// such as movement, combat or input, which is tested too because the manager can exist without it.
class Hero final : public HeroLink {
public:
    eng::SceneObject* hero() override {
        PlayerManager* p = find<PlayerManager>();
        return p ? &p->object() : nullptr;
    }
    void SetParentPlayer(eng::SceneObject* parent) override {
        if (auto* p = find<PlayerManager>(); p && p->playerMovement)
            p->playerMovement->SetParentPlayer(parent);
    }
    void ResetCharacter(glm::vec3 position) override {
        if (auto* p = find<PlayerManager>()) p->ResetCharacter(position);
    }
    void OnPause() override {
        if (auto* p = find<PlayerManager>()) p->OnPause();
    }
    void OnResume() override {
        if (auto* p = find<PlayerManager>()) p->OnResume();
    }
    void AnimRescue() override {
        if (auto* p = find<PlayerManager>()) p->AnimRescue();
    }
    void AnimOnWin(std::string_view keyPose) override {
        if (auto* p = find<PlayerManager>()) p->AnimOnWin(keyPose);
    }
    void OnHealing(float valPercent) override {
        if (auto* p = find<PlayerManager>()) p->OnHealing(valPercent);
    }
    void EquipWeapon(std::string_view weapon) override {
        auto* p = find<PlayerManager>();
        // Tested before the template is touched, so that no asset is loaded when nobody could hold
        // the weapon.
        if (!p || !p->combatHandle) return;
        // A path that gives no weapon has already been logged by templateRoot(), and the hero
        // keeps what he holds.
        if (Weapon* w = templateRoot<Weapon>(weapon)) p->combatHandle->EquipWeapon(w);
    }
    void OnPickUpItem(std::string_view itemObject) override {
        auto* p = find<PlayerManager>();
        if (!p) return;
        // The same route as for weapons: the item handed over is the component on the template's
        // prototype.
        if (ItemObject* item = templateRoot<ItemObject>(itemObject)) p->OnPickUpItem(item);
    }
    void ResetInput() override {
        if (auto* p = find<PlayerManager>(); p && p->input) p->input->ResetInput();
    }
};

class Camera final : public CameraLink {
public:
    void CamOnStart(glm::vec3 position) override {
        if (auto* c = find<CameraController>()) c->CamOnStart(position);
    }
    void SetOffset(float x, float y, float z) override {
        if (auto* c = find<CameraController>()) c->SetOffset(x, y, z);
    }
    void CamOnWin() override {
        if (auto* c = find<CameraController>()) c->CamOnWin();
    }
    void CamOnLose() override {
        if (auto* c = find<CameraController>()) c->CamOnLose();
    }
    void CameraOnMain(glm::vec3 position) override {
        if (auto* c = find<CameraController>()) c->CameraOnMain(position);
    }
};

// The accessors below give out references to these two, and connectGameplay() stores their
// addresses, so they live at file level.
Hero heroSide;
Camera cameraSide;

}  // namespace

HeroLink& heroLink() {
    return heroSide;
}
CameraLink& cameraLink() {
    return cameraSide;
}

// Goes from manager to character to skeleton, and gives null if one of the three is absent.
eng::Skeleton* heroSkeleton() {
    auto* p = find<PlayerManager>();
    return p && p->character ? p->character->skeletonKorvel.get() : nullptr;
}

void wearSkin(std::string_view skin) {
    auto* p = find<PlayerManager>();
    eng::Skeleton* s = heroSkeleton();
    // A missing hero gives a null skeleton as well, so p is known to be set from here on.
    if (!s) return;
    s->setSkin(skin);
    // A new skin refills every slot, the hand's too: show the held weapon again.
    if (p->combatHandle) p->combatHandle->EquipWeapon(p->combatHandle->currentWeapon.get());
}

void clearInputs() {
    if (auto* p = find<PlayerManager>(); p && p->input) p->input->ClearInputs();
}

void setOrthoSize(float size, float duration) {
    if (auto* c = find<CameraController>()) c->SetOrthoSize(size, duration);
}

// Empties the whole player table, including the entries that the allies and bosses added to it.
void disconnectHero() {
    PlayerLinks::get() = PlayerLinks{};
}

// Does nothing when there is no hero or no input handler. The call may be repeated with another
// HUD, since each control is simply assigned again.
void bindInput(PlayScreenCtl& hud) {
    auto* p = find<PlayerManager>();
    InputHandle* in = p ? p->input.get() : nullptr;
    if (!in) return;
    // A control that the HUD lacks becomes null in the input handler, which replaces any earlier
    // one instead of leaving it bound to an old HUD.
    auto button = [](const eng::Ref<eng::SceneObject>& o) { return o ? o->get<TouchButton>() : nullptr; };
    in->jumpButton = button(hud.jumpButton);
    in->comboButton = button(hud.comboButton);
    in->skillButton = button(hud.skillButton);
    in->dashButton = button(hud.dashButton);
    in->staticThumb = hud.staticThumb ? hud.staticThumb->get<StaticThumb>() : nullptr;
    in->thumbStick = hud.thumbStick ? hud.thumbStick->get<ThumbStick>() : nullptr;
    // Last, so that input is switched on only once all the controls are in place.
    in->ActiveInput();
}

}  // namespace brick::links
