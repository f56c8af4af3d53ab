/*
 * Gives out skins in two ways. In the card popup a card is turned over once, then collects
 * rewarded adverts until its count is full, which unlocks the skin and lets the player wear it;
 * flip and count are saved per card id. In a level, ItemChangeSkin dresses the hero in a random
 * locked skin on touch, paid for with a free use or an advert that pauses the level. Both send
 * advert states through paysNow and act on the reward when it says so.
 */
#include "ui/progression/GiftCardPopupCtl.h"

#include <algorithm>
#include <cmath>

#include "ads/mediation/AdState.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/hud/UiLinks.h"
#include "ui/progression/ProgressionUi.h"
#include "ui/progression/UiPictures.h"

namespace Drevak {

using namespace progression;
using orvex::sdk::AD_State;

// ---- GiftCardPopupCtl ------------------------------------------------------------------

void GiftCardPopupCtl::describe(eng::Fields& f) {
    f("cardSkins", cardSkins);
    f("ButtonBack", ButtonBack);
    f("skeletonKorvel", skeletonKorvel);
    f("FXFirework", FXFirework);
}

void GiftCardPopupCtl::onCreate() {
    instance_ = eng::Ref<GiftCardPopupCtl>(this);
    wire(ButtonBack, [this] { object().setActive(false); });
}

void GiftCardPopupCtl::onEnable() {
    popIn(object());
}

// Puts the completed cards back to \"unlocked\", which clears the selected mark from whichever
// card had it.
void GiftCardPopupCtl::RefreshCard() {
    for (auto& c : cardSkins)
        if (c && c->progress() == c->AdsCount) c->UnLockedSkin();
}

// ---- CardSkin --------------------------------------------------------------------------

void CardSkin::describe(eng::Fields& f) {
    f("id_", id_);
    f("SprFlip", SprFlip);
    f("ImgCard", ImgCard);
    f("ButtonCard", ButtonCard);
    f("ButtonGetSkin", ButtonGetSkin);
    f("ButtonUnlocked", ButtonUnlocked);
    f("ButtonSelected", ButtonSelected);
    f("txtProcess", txtProcess);
    f("ObjProcess", ObjProcess);
    f("skeletonAnimation", skeletonAnimation);
    f("AdsCount", AdsCount);
    f("skinCard", skinCard);
}

void CardSkin::onCreate() {
    wireSilent(ButtonCard, [this] { TurnOver(); });
    wire(ButtonGetSkin, [this] { OnGetSkin(); });
    wire(ButtonUnlocked, [this] { SelectedSkin(); });
    if (skinCard)
        if (const Skin* s = skinCard->at(id_)) skinName = s->skinName;
}

void CardSkin::onEnable() {
    // A popup closed in mid-turn may leave this set. The flip is already saved by then, so the
    // card reopens straight on its front.
    turning_ = false;
    if (isFlipped()) {
        refreshLabel();
        FlipCard();
    } else {
        DefaultCard();
    }
}

bool CardSkin::isFlipped() const {
    return prefs().getInt("isFlip" + std::to_string(id_), 0) == 1;
}

int CardSkin::progress() const {
    // Clamped so that \"complete\" can be tested as equal to AdsCount: a stored 7 with AdsCount 5
    // reads as 5.
    return std::clamp(prefs().getInt("processSkin" + std::to_string(id_), 0), 0, AdsCount);
}

void CardSkin::refreshLabel() {
    if (txtProcess) txtProcess->text = std::to_string(progress()) + "/" + std::to_string(AdsCount);
}

void CardSkin::DefaultCard() {
    if (ImgCard && !SprFlip.empty()) ImgCard->sprite = SprFlip[0];
    show(ObjProcess, false);
    show(ButtonGetSkin, false);
    show(ButtonSelected, false);
    show(ButtonUnlocked, false);
    show(skeletonAnimation, false);
}

void CardSkin::TurnOver() {
    if (isFlipped() || turning_) return;
    // Saved before the animation, so closing the popup during the turn does not lose the flip.
    prefs().setInt("isFlip" + std::to_string(id_), 1);
    play(&SoundManager::effFlipCard);
    turning_ = true;
    if (!ImgCard) {
        FlipCard();
        return;
    }
    // The card turns half a turn about its vertical axis; a flat canvas shows the turn as
    // the card's width closing and opening again, the front replacing the back edge-on.
    eng::SceneObject* card = &ImgCard->object();
    eng::Ref<CardSkin> self(this);
    const glm::vec3 start = card->localEuler();
    eng::tween::value(
        card, 0, 180, 0.5f,
        [self, card, start](float deg) {
            if (!self) return;
            card->setLocalEuler(start + glm::vec3(0, deg, 0));
            // The width follows the cosine: half at 60 degrees, full again at 180. The floor of
            // 0.02 keeps it from reaching zero when edge-on.
            card->setLocalScale(glm::vec3(std::max(0.02f, std::abs(std::cos(glm::radians(deg)))), 1, 1));
            if (deg >= 90 && self->ImgCard && self->SprFlip.size() > 1)
                self->ImgCard->sprite = self->SprFlip[1];
        })
        .ease(eng::Ease::Linear)
        .onComplete([self] {
            if (self) self->FlipCard();
        });
}

// Sets the finished front, whether after the turn or directly when a flipped card is shown again.
// A card still collecting shows its count and advert button; a complete one goes on to the
// unlocked or selected look.
void CardSkin::FlipCard() {
    turning_ = false;
    if (ImgCard) {
        if (SprFlip.size() > 1) ImgCard->sprite = SprFlip[1];
        // The turn ends half a turn round, so rotation and width are reset for the front to stand
        // straight.
        ImgCard->object().setLocalEuler(glm::vec3(0));
        ImgCard->object().setLocalScale(glm::vec3(1));
    }
    show(ObjProcess, true);
    refreshLabel();
    show(ButtonGetSkin, true);
    show(ButtonSelected, false);
    show(ButtonUnlocked, false);
    show(skeletonAnimation, true);
    invoke("LoadSkin", 0.05f, [this] { dress(skeletonAnimation, skinName); });
    if (progress() == AdsCount) {
        UnLockedSkin();
        // Reopening the popup brings the selected mark back to the card whose skin is being worn.
        if (DataManager* dm = DataManager::Instance(); dm && dm->currentSkin() == skinName) SelectedSkin();
    }
}

void CardSkin::OnGetSkin() {
    eng::Ref<CardSkin> self(this);
    UiLinks::gift(orvex::sdk::GameRes::Level(), "x2_daily_reward", [self](AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void CardSkin::OnAdState(int state) {
    if (paysNow(state, "show_gift_x2_daily_reward")) GetSkin();
}

// Counts one paid advert. With AdsCount 3, the first two just move the label to 1/3 and 2/3; the
// third also unlocks the skin and plays the effects. A full card returns at once, so the unlock is
// not repeated.
void CardSkin::GetSkin() {
    int p = progress();
    if (p >= AdsCount) return;
    ++p;
    prefs().setInt("processSkin" + std::to_string(id_), p);
    refreshLabel();
    if (p < AdsCount) return;
    if (auto* popup = GiftCardPopupCtl::Instance())
        if (popup->FXFirework) popup->FXFirework->Play();
    play(&SoundManager::effGetNewSkin);
    if (DataManager* dm = DataManager::Instance()) dm->UnlockSkin(skinName);
    UnLockedSkin();
}

void CardSkin::UnLockedSkin() {
    show(ObjProcess, false);
    show(ButtonGetSkin, false);
    show(ButtonSelected, false);
    show(ButtonUnlocked, true);
}

void CardSkin::SelectedSkin() {
    // Must come first: this card is complete too, so a later refresh would switch it back to
    // \"unlocked\".
    if (auto* popup = GiftCardPopupCtl::Instance()) popup->RefreshCard();
    show(ObjProcess, false);
    show(ButtonGetSkin, false);
    show(ButtonUnlocked, false);
    show(ButtonSelected, true);
    if (DataManager* dm = DataManager::Instance()) dm->setCurrentSkin(skinName);
    if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(skinName);
}

// ---- ItemChangeSkin --------------------------------------------------------------------

void ItemChangeSkin::describe(eng::Fields& f) {
    f("ObjAds", ObjAds);
    f("SkinName", SkinName);
    f("FXChangeSkin", FXChangeSkin);
    f("skeletonAnimation", skeletonAnimation);
}

// Collects the skins still locked in the card and daily catalogues and draws one. A skin in both
// is listed twice. With no DataManager, or nothing left to unlock, the list is empty and the item
// removes itself from the level.
void ItemChangeSkin::onStart() {
    ListSkinLocked.clear();
    DataManager* dm = DataManager::Instance();
    for (const eng::Ref<SkinData>& cat :
         {dm ? dm->SkinDataCard : eng::Ref<SkinData>(), dm ? dm->SkinDataDaily : eng::Ref<SkinData>()})
        if (cat)
            for (const Skin& s : cat->listSkin)
                if (!dm->IsUnlockSkin(s.skinName)) ListSkinLocked.push_back(s);
    if (ListSkinLocked.empty()) {
        object().setActive(false);
        return;
    }
    SkinName = ListSkinLocked[size_t(world().random().range(0, int(ListSkinLocked.size())))].skinName;
    dress(skeletonAnimation, SkinName);
    show(ObjAds, GameManager::FreeSkinItem() <= 0);
}

void ItemChangeSkin::onTriggerEnter(eng::Collider2D& other) {
    // Other layers are ignored, and so is the hero touching the item again while its advert is
    // open.
    if (adOpen_ || eng::Layers::name(other.object().layer()) != Constant::layerMainPlayer) return;
    // A free use is spent before any advert is asked for, and the level is not paused.
    if (GameManager::FreeSkinItem() > 0) {
        GameManager::setFreeSkinItem(GameManager::FreeSkinItem() - 1);
        ChangeSkin(&other.object());
        return;
    }
    eng::Ref<ItemChangeSkin> self(this);
    // Kept for the callback, which arrives after this collision is over.
    player_ = eng::Ref<eng::SceneObject>(&other.object());
    const int level = GameManager::Instance() ? GameManager::Instance()->CurrLevel : 0;
    // A non-zero result means no advert: the level keeps running, adOpen_ stays false and another
    // touch can ask again.
    if (UiLinks::gift(level, "eat_item_skin", [self](AD_State st) {
            if (self) self->OnAdState(st);
        }) != 0)
        return;
    adOpen_ = true;
    UiLinks::soundInAds(false);
    if (GameplayCtrl* c = GameplayCtrl::Instance()) {
        c->switchStateGame(GS_PAUSEGAME);
        if (c->objManager) c->objManager->pauseAllEnemy();
    }
}

void ItemChangeSkin::OnAdState(int state) {
    // The skin change may switch this item off, yet the level still has to be resumed below, so
    // the two checks are independent.
    if (paysNow(state, "show_gift_eat_skin")) ChangeSkin(player_.get());
    // A failed show has no close to follow: the level is given back there too.
    if (state == orvex::sdk::AD_CLOSE || state == orvex::sdk::AD_SHOW_FAIL) endAdvert();
}

void ItemChangeSkin::endAdvert() {
    // Lets the level resume once per advert, even if a failure and a close both arrive.
    if (!adOpen_) return;
    adOpen_ = false;
    if (GameplayCtrl* c = GameplayCtrl::Instance()) {
        c->switchStateGame(GS_PLAYING);
        if (c->objManager) c->objManager->resumeAllEnemy();
    }
}

// Plays the effect, dresses the hero and uses up the item. A missing player or effect template
// skips its own part, and the item is switched off all the same.
void ItemChangeSkin::ChangeSkin(eng::SceneObject* player) {
    play(&SoundManager::effItemChangeSkin);
    if (player) {
        if (!FXChangeSkin.empty()) {
            eng::LoadErrors errors;
            if (const eng::Template* t = eng::Loader::loadTemplate(world(), FXChangeSkin, errors)) {
                eng::SceneObject* fx = t->instantiate(player);
                // Made as a child of the hero, one unit above its origin, so it moves along with
                // it.
                fx->setLocalPosition(glm::vec3(0, 1, 0));
                // The pickup is gone by then, but a delayed call outlives it.
                eng::Ref<eng::SceneObject> made(fx);
                invoke("FreeFx", kFxSeconds, [made] {
                    if (made) made->world().destroy(made.get());
                });
            }
        }
        dress(player->getInChildren<eng::Skeleton>(true), SkinName);
        // A new skin refills every slot, the hand's too: show the held weapon again.
        if (auto* hero = player->get<PlayerManager>(); hero && hero->combatHandle)
            hero->combatHandle->EquipWeapon(hero->combatHandle->currentWeapon.get());
    }
    object().setActive(false);
}

}  // namespace Drevak
