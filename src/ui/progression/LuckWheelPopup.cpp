/*
 * Runs a prize wheel: a countdown kept in the preferences decides whether the next spin is free or
 * takes a rewarded advert, and the slice that stops at the top pays coins or unlocks a skin. Both
 * buttons lead to Spin::OnSpin, which draws a stop angle and tweens the anchor; finish then turns
 * the resting angle into a slice index and has that GiftBox pay. A skin slice keeps its offer in
 * the preferences under a key made from its number, so slices must be numbered before they are
 * displayed.
 */
#include "ui/progression/LuckWheelPopup.h"

#include <fmt/format.h>
#include <cmath>
#include <utility>

#include "ads/mediation/AdState.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "ui/hud/UiLinks.h"
#include "ui/progression/ProgressionUi.h"

namespace Drevak {

using namespace progression;
using orvex::sdk::AD_State;

namespace {
/// An angle in degrees brought into [0, 360).
float wrap360(float deg) {
    // fmod keeps the sign of its input, so a clockwise angle comes out negative and needs one more
    // turn: -370 gives -10, then 350.
    float z = std::fmod(deg, 360.0f);
    return z < 0 ? z + 360.0f : z;
}
}  // namespace

// ---- LuckWheelPopup --------------------------------------------------------------------

void LuckWheelPopup::describe(eng::Fields& f) {
    f("ButtonSpin", ButtonSpin);
    f("ButtonAds", ButtonAds);
    f("ButtonBack", ButtonBack);
    f("skeletonAnimationMain", skeletonAnimationMain);
    f("spin", spin);
    f("skinDataCoin", skinDataCoin);
    f("newSkinPopup", newSkinPopup);
    f("TimeremaningObj", TimeremaningObj);
    f("textTime", textTime);
    f("hourRemainPerSpin", hourRemainPerSpin);
}

int LuckWheelPopup::timeRemain() {
    return prefs().getInt("timeRemain", 0);
}

void LuckWheelPopup::onCreate() {
    wire(ButtonSpin, [this] { OnFreeSpin(); });
    wire(ButtonAds, [this] { OnAdSpin(); });
    wire(ButtonBack, [this] { OnBack(); });
}

void LuckWheelPopup::consumeElapsed() {
    const int64_t now = nowTicks();
    std::optional<int64_t> ref = readTicks(kReferenceKey);
    if (!ref) ref = readTicks("DataTimeReward");
    if (!ref) ref = now;
    // Whole seconds only: with a reference 2.7 s old, 2 s come off the countdown and the reference
    // moves on by 2 s, so the other 0.7 s still counts next time. A reference in the future stays
    // where it is.
    const int64_t seconds = (now - *ref) / kTicksPerSecond;
    if (seconds > 0) {
        const int64_t left = std::max<int64_t>(int64_t(timeRemain()) - seconds, 0);
        prefs().setInt("timeRemain", int(left));
        *ref += seconds * kTicksPerSecond;
    }
    // Written even when nothing was taken, so that a first call leaves a reference for later calls
    // to measure from.
    writeTicks(kReferenceKey, *ref);
}

void LuckWheelPopup::onEnable() {
    // Comes first, because the time that passed while the popup was closed decides which button is
    // shown.
    consumeElapsed();
    if (timeRemain() <= 0) prefs().setInt("timeRemain", 0);
    timer = 1;
    showButtons();
    if (textTime && timeRemain() > 0) textTime->text = DisPlayTime(timeRemain());
    // A slice may offer a skin bought elsewhere since the last opening. The slices are
    // numbered first: the first opening comes before the wheel's own start step.
    if (spin) {
        spin->numberSlices();
        for (auto& b : spin->box)
            if (b) b->DisplayUI();
    }
    popIn(object());
}

void LuckWheelPopup::showButtons() {
    const bool free = timeRemain() <= 0;
    show(ButtonSpin, free);
    show(ButtonAds, !free);
    show(TimeremaningObj, !free);
}

void LuckWheelPopup::onFrame() {
    if (timeRemain() <= 0) {
        showButtons();
        return;
    }
    showButtons();
    timer -= time().unscaledDelta;
    if (timer > 0) return;
    // Adding 1 instead of setting it keeps the overshoot of a long frame, so the label does not
    // drift behind.
    timer += 1;
    if (textTime) textTime->text = DisPlayTime(timeRemain());
    consumeElapsed();
}

void LuckWheelPopup::OnFreeSpin() {
    if (!spin || spin->isSpinning || timeRemain() > 0) return;
    prefs().setInt("timeRemain", int(hourRemainPerSpin * 3600));
    // The reference does not move while a free spin waits. Without this reset, consumeElapsed
    // would take that waiting time off the new countdown.
    writeTicks(kReferenceKey, nowTicks());
    timer = 1;
    if (textTime) textTime->text = DisPlayTime(timeRemain());
    showButtons();
    spin->OnSpin();
}

void LuckWheelPopup::OnAdSpin() {
    if (!spin || spin->isSpinning) return;
    eng::Ref<LuckWheelPopup> self(this);
    // Set before the request, so that a callback made during the call already finds the spin owed.
    adSpinOwed_ = true;
    if (UiLinks::gift(orvex::sdk::GameRes::Level(), "lucky_wheel", [self](AD_State st) {
            if (self) self->OnAdState(st);
        }) != 0)
        adSpinOwed_ = false;  // no advert: nothing will call back
}

void LuckWheelPopup::OnAdState(int state) {
    const bool rewarded = paysNow(state, "show_gift_lucky_wheel");
    // An advert gives its spin on the reward, or on the close when it closed without one;
    // a close that follows the reward gives no second spin.
    if ((rewarded || state == orvex::sdk::AD_CLOSE) && std::exchange(adSpinOwed_, false) && spin)
        spin->OnSpin();
    if (state == orvex::sdk::AD_SHOW_FAIL) adSpinOwed_ = false;  // never on screen: no spin
}

void LuckWheelPopup::OnBack() {
    // The popup stays open until the running spin has paid its slice.
    if (spin && spin->isSpinning) return;
    object().setActive(false);
}

void LuckWheelPopup::ShowNewSkinPopup(std::string_view skin) {
    if (!newSkinPopup) return;
    newSkinPopup->object().setActive(true);
    play(&SoundManager::effGetNewSkin);
    newSkinPopup->Show(skin);
}

std::string LuckWheelPopup::DisPlayTime(int seconds) {
    // For example, 3,725 s gives 01:02:05; a negative count shows as zero.
    const int s = std::max(seconds, 0) % 86'400;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// ---- Spin ------------------------------------------------------------------------------

void Spin::describe(eng::Fields& f) {
    f("spinPopup", spinPopup);
    f("spinDuration", spinDuration);
    f("box", box);
    f("cheat", cheat);
    f("getSkin1", getSkin1);
    f("getSkin2", getSkin2);
    f("RotateAnchor", RotateAnchor);
    f("sliceRadius", sliceRadius);
}

void Spin::onStart() {
    pieceAngle = 45;
    pieceHalfAngle = 22.5f;
    // The least turn of a spin grows with its duration: 4 s gives 2,400 degrees, or six and two
    // thirds turns.
    randomRotateAngle = spinDuration * 600;
    numberSlices();
    placeSlices();
}

void Spin::numberSlices() {
    // The number is also part of the slice's preference key, so reordering box makes slices take
    // over each other's stored offers.
    for (size_t i = 0; i < box.size(); ++i)
        if (box[i]) box[i]->id_ = int(i);
}

void Spin::onFrame() {
    eng::Engine* e = eng::Engine::current();
    const eng::Input* in = e ? e->service<eng::Input>() : nullptr;
    if (in && in->pressed(eng::Key::P)) OnSpin();
    // Repeated each frame because the slices are placed from the anchor's angle, which the tween
    // keeps changing during a spin.
    placeSlices();
}

void Spin::placeSlices() {
    const float z = RotateAnchor ? RotateAnchor->localEuler().z : 0;
    for (size_t i = 0; i < box.size(); ++i) {
        eng::UiRect* r = box[i] ? box[i]->object().get<eng::UiRect>() : nullptr;
        if (!r) continue;
        // Angle 0 is the top and positive angles go counter-clockwise, so subtracting i steps lays
        // the slices out clockwise: at rest, slice 2 has a = -90 degrees and sits at (190, 0), on
        // the right.
        const float a = glm::radians(z - float(i) * pieceAngle);
        r->anchoredPosition = glm::vec2(-std::sin(a), std::cos(a)) * sliceRadius;
    }
}

int Spin::sliceAt(float zDegrees) {
    // Half a slice is added so that each slice is centred on its multiple of 45. At 30 degrees,
    // 52.5 / 45 gives slice 1; at 350, 372.5 / 45 gives 8, which the modulo brings back to slice
    // 0.
    return int((wrap360(zDegrees) + 22.5f) * 8 / 360) % 8;
}

float Spin::stopAngle(float r, int c) const {
    float a = -r;
    if (!cheat) return a;
    const float m = std::fmod(a, 360.0f);
    eng::log::debug("angle:{}", m);
    // Whole turns are kept so that a rigged spin still turns as long: -2,500 becomes -2,160.
    // Adding 10 then stops on slice 0, and adding 200 on slice 4.
    const float turns = std::trunc(a / 360) * 360;
    if (c == getSkin1 && c == getSkin2) return turns + 10;
    if (c == getSkin1) return turns + 200;
    const float h = pieceHalfAngle;
    // The two tests match stops on slice 0 and slice 4, with m of either sign. Such a stop moves
    // on by one slice: -10 becomes -55, which is 305 within the turn and so slice 7.
    const bool nearTop = (m > -h && m < 0) || m < -360 + h || (m > 0 && m < h) || m > 360 - h;
    const bool nearBottom = (m > -180 - h && m < -180 + h) || (m > 180 - h && m < 180 + h);
    return nearTop || nearBottom ? a - pieceAngle : a;
}

void Spin::OnSpin() {
    if (isSpinning) return;
    play(&SoundManager::effSpin);
    isSpinning = true;
    // The random part spans just under one full turn, so the stop can fall on any slice whatever
    // the least turn is.
    const float r = world().random().range(randomRotateAngle, randomRotateAngle + 359.999f);
    const float a = stopAngle(r, prefs().getInt("spinCount", 0) + 1);
    for (auto& b : box)
        if (b)
            eng::tween::localRotate(&b->object(), glm::vec3(0, 0, -a), spinDuration).ease(eng::Ease::OutExpo);
    // With no anchor there is no tween to report the end, so the spin finishes at once at angle 0
    // and slice 0 pays.
    if (!RotateAnchor) {
        finish();
        return;
    }
    eng::Ref<Spin> self(this);
    eng::tween::localRotate(RotateAnchor.get(), glm::vec3(0, 0, a), spinDuration)
        .ease(eng::Ease::OutQuart)
        .onComplete([self] {
            if (self) self->finish();
        });
}

void Spin::finish() {
    const float z = RotateAnchor ? RotateAnchor->localEuler().z : 0;
    // The wheel rests at its stop angle within a turn, so the next spin starts from there.
    if (RotateAnchor) RotateAnchor->setLocalEuler(glm::vec3(0, 0, wrap360(z)));
    isSpinning = false;
    const int index = sliceAt(z);
    if (spinPopup) spinPopup->idBox = index;
    // Stopped before the claim, since a skin slice starts the new-skin sound.
    if (SoundManager* s = SoundManager::Instance()) s->stopSoundEff();
    if (size_t(index) < box.size() && box[size_t(index)]) box[size_t(index)]->ClaimGift();
    // Counted after the spin, which is why OnSpin adds 1 to get the number of the spin it starts.
    prefs().setInt("spinCount", prefs().getInt("spinCount", 0) + 1);
}

// ---- GiftBox ---------------------------------------------------------------------------

void GiftBox::describe(eng::Fields& f) {
    f("txtGift", txtGift);
    f("imgGift", imgGift);
    f("sprCoin", sprCoin);
    f("giftType", type);  // "type" names the component in data
    f("amount", amount);
}

void GiftBox::onStart() {
    DisplayUI();
}

void GiftBox::DisplayUI() {
    if (type == TypeGift::Skin)
        SetSkinClaim();
    else if (txtGift)
        txtGift->text = "+" + std::to_string(amount);
}

void GiftBox::SetSkinClaim() {
    DataManager* dm = DataManager::Instance();
    // The catalogue comes from the data manager, so a non-null cat or stored entry also means that
    // dm can be used below.
    SkinData* cat = dm ? dm->skinDataCoin.get() : nullptr;
    const std::string key = "idSkin" + std::to_string(id_);
    const Skin* stored = cat ? cat->at(prefs().getInt(key, 0)) : nullptr;
    // A stored index out of range is drawn again, like one whose skin is owned.
    if (!stored || dm->IsUnlockSkin(stored->skinName)) {
        ListSkinLocked.clear();
        if (cat)
            for (size_t i = 0; i < cat->listSkin.size(); ++i)
                if (!dm->IsUnlockSkin(cat->listSkin[i].skinName)) ListSkinLocked.push_back(int(i));
        if (ListSkinLocked.empty()) {
            // With no skin left to offer, the slice turns into a coin slice, and later calls to
            // DisplayUI no longer come here.
            type = TypeGift::Coin;
            amount = kCoinsWhenAllOwned;
            if (txtGift) txtGift->text = "+" + std::to_string(amount);
            if (imgGift) imgGift->sprite = sprCoin;
            return;
        }
        const int pick = ListSkinLocked[size_t(world().random().range(0, int(ListSkinLocked.size())))];
        prefs().setInt(key, pick);
        stored = cat->at(pick);
        if (txtGift) txtGift->text = "Skin";
    }
    // This copy is what ClaimGift falls back on when the catalogue lookup fails.
    skin = *stored;
    if (imgGift) imgGift->sprite = stored->avatar;
}

void GiftBox::ClaimGift() {
    auto* popup = object().getInParent<LuckWheelPopup>();
    if (type == TypeGift::Skin) {
        DataManager* dm = DataManager::Instance();
        const Skin* s = dm && dm->skinDataCoin
                            ? dm->skinDataCoin->at(prefs().getInt("idSkin" + std::to_string(id_), 0))
                            : nullptr;
        const std::string name = s ? s->skinName : skin.skinName;
        if (dm && !name.empty()) {
            // Unlocking now is what makes the next DisplayUI see this skin as owned and draw
            // another for the slice.
            dm->UnlockSkin(name);
            dm->setCurrentSkin(name);
        }
        if (popup) dress(popup->skeletonAnimationMain, name);
        if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(name);
        if (popup) popup->ShowNewSkinPopup(name);
        // The offer falls back to catalogue entry 0, which SetSkinClaim keeps if it is not owned
        // and otherwise replaces with a random locked one.
        prefs().setInt("idSkin" + std::to_string(id_), 0);
        return;
    }
    // A heart slice pays coins as well.
    if (DataManager* dm = DataManager::Instance()) dm->AddCoin(amount, 0, "Spin");
}

// ---- NewSkinPopup ----------------------------------------------------------------------

void NewSkinPopup::describe(eng::Fields& f) {
    f("ButtonClaim", ButtonClaim);
    f("skeletonAnimation", skeletonAnimation);
    f("spin", spin);
}

void NewSkinPopup::onCreate() {
    wire(ButtonClaim, [this] {
        // The slices are redrawn only on this button, so the won skin stays on the wheel while the
        // popup is up.
        if (spin)
            for (auto& b : spin->box)
                if (b) b->DisplayUI();
        object().setActive(false);
    });
}

void NewSkinPopup::Show(std::string_view skin) {
    dress(skeletonAnimation, skin);
    popIn(object());
}

}  // namespace Drevak
