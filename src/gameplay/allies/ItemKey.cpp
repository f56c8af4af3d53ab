/*
 * Two pick-ups reach the hero by different ways. The first waits for a trigger contact and appends
 * its colour to the list that cage doors search; the second polls a circle each frame and sets a
 * flag and a single colour on the hero.
 */
#include "gameplay/allies/ItemKey.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera2D.h"
#include "gameplay/allies/AlliesLinks.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemKey::describe(eng::Fields& f) {
    f("keyColor", keyColor);
    f("sprKeys", sprKeys);
    f("sprThisKey", sprThisKey);
    f("FXEatKey", FXEatKey);
    f("FXKey", FXKey);
    f("ease", ease);
}

// Colour 2 shows sprKeys[1]; a colour without an entry keeps the sprite already set.
void ItemKey::onStart() {
    const int entry = int(keyColor) - 1;
    if (entry >= 0 && entry < int(sprKeys.size())) ChangeSprKey(sprKeys[size_t(entry)]);
}

void ItemKey::ChangeSprKey(const eng::Asset<eng::Sprite>& sprite) {
    if (sprThisKey) sprThisKey->sprite = sprite;
}

// The collider goes off before anything else, so a further contact cannot add the same key twice.
// The list may hold a colour more than once, and each entry opens one door.
void ItemKey::onTriggerEnter(eng::Collider2D& other) {
    if (!onPlayerLayer(other)) return;
    if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(false);
    playFx("effEatKey");
    if (PlayerManager* hero = PlayerManager::Instance()) hero->ListKey.push_back(keyColor);
    TakeKey();
    if (sprThisKey) sprThisKey->object().setActive(false);
}

// Changes no key list, which is why the test aid can call it freely. Without a main camera the HUD
// is given screen position (0, 0).
void ItemKey::TakeKey() {
    if (FXKey) FXKey->stop();
    if (FXEatKey) FXEatKey->play();
    glm::vec2 screen{0};
    if (eng::Camera2D* cam = eng::Camera2D::main()) screen = cam->worldToScreen(object().position());
    if (auto& moving = AlliesLinks::get().keyMoving) moving(int(keyColor), screen);
}

void ItemKey::onFrame() {
    // A test aid: P shows every key of the level taken, without taking any.
    eng::Engine* engine = eng::Engine::current();
    eng::Input* input = engine ? engine->service<eng::Input>() : nullptr;
    if (input && input->pressed(eng::Key::P)) TakeKey();
}

void ItemKeyRescue::describe(eng::Fields& f) {
    f("_typeKey", _typeKey);
    f("_fx", _fx);
    f("_keyGO", _keyGO);
    f("_radius", _radius);
    f("_layerTarget", _layerTarget);
    f("hasCollision", hasCollision);
}

void ItemKeyRescue::onStart() {
    if (_fx) {
        _fx->object().setActive(true);
        _fx->play();
    }
}

// hasKey is set on every frame of overlap, but the colour only while the hero has none. A hero
// already marked with colour 1 who reaches a key of colour 2 keeps 1, and that key stays visible.
void ItemKeyRescue::onFrame() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    if (!physics->overlapCircle(glm::vec2(object().position()), _radius, _layerTarget)) return;
    PlayerManager* hero = PlayerManager::Instance();
    if (!hero) return;
    hero->hasKey = true;
    if (hero->typeKey == TypeKey::NONE) {
        hero->typeKey = _typeKey;
        if (_keyGO) _keyGO->setActive(false);
        if (_fx) _fx->object().setActive(false);
    }
}

}  // namespace Drevak
