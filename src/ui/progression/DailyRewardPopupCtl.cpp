/*
 * Runs the daily reward from the calendar to the payout. Opening the popup works out the day of
 * the cycle from a saved start time, begins a new cycle if the old one has run out, and fills the
 * cells. Claiming a cell pays nothing yet: it hands the prize to X2RewardPopup, whose GetReward
 * marks the day and credits the player. Cycle start, claim marks and the skin choice live in the
 * preferences, so they outlast the popup, and the classes agree on a day through the shared claim
 * key.
 */
#include "ui/progression/DailyRewardPopupCtl.h"

#include <algorithm>

#include "ads/mediation/AdState.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "ui/hud/UiLinks.h"
#include "ui/progression/ProgressionUi.h"

namespace Drevak {

using namespace progression;
using orvex::sdk::AD_State;

namespace {
constexpr const char* kCycleStart = "DataTimeReward";
// Days count from 0 here, so the cell labelled \"Day 1\" uses \"isClaim0\".
std::string claimKey(int day) {
    return "isClaim" + std::to_string(day);
}
/// The day sprite of this state (0 to come, 1 gone or claimed, 2 today), when the popup has it.
const eng::Asset<eng::Sprite>* daySprite(size_t state) {
    auto* popup = DailyRewardPopupCtl::Instance();
    return popup && state < popup->sprDays.size() ? &popup->sprDays[state] : nullptr;
}
}  // namespace

// ---- DailyRewardPopupCtl ---------------------------------------------------------------

void DailyRewardPopupCtl::describe(eng::Fields& f) {
    f("ButtonClose", ButtonClose);
    f("sprDays", sprDays);
    f("skinDaily", skinDaily);
    f("days", days);
    f("rewards", rewards);
    f("skeletonKorvel", skeletonKorvel);
    f("dayReward", dayReward);
}

void DailyRewardPopupCtl::onCreate() {
    // The cells look up their day sprites through Instance(), so it has to be set before SetupDays
    // runs.
    instance_ = eng::Ref<DailyRewardPopupCtl>(this);
    wire(ButtonClose, [this] { object().setActive(false); });
    // The first run starts the cycle now. Later runs must leave the start time alone, or the day
    // count would never advance.
    if (prefs().getInt("isFirstClaim", 0) != 1) {
        prefs().setInt("isFirstClaim", 1);
        writeTicks(kCycleStart, nowTicks());
        if (!rewards.empty() && skinDaily)
            if (const Skin* s = skinDaily->at(prefs().getInt("loopReward", 0))) {
                rewards.back().skinName = s->skinName;
                rewards.back().sprReward = s->avatar;
            }
    }
}

void DailyRewardPopupCtl::onEnable() {
    eng::log::debug("DayPass :{}", CurrentDay());
    SetupDays();
    popIn(object());
}

// With no stored start the difference is zero, which gives day 0. A start 50 hours ago gives 2, as
// the part day is dropped.
int DailyRewardPopupCtl::CurrentDay() {
    const int64_t now = nowTicks();
    const int64_t start = readTicks(kCycleStart).value_or(now);
    return int((now - start) / kTicksPerDay);
}

void DailyRewardPopupCtl::SetupDays() {
    // With dayReward at 7, days 0 to 6 belong to the cycle and a count of 7 or more starts a new
    // one, however long the player was away. Claim marks are cleared, the catalogue position moves
    // on by one and the drawn skin is forgotten.
    if (CurrentDay() >= dayReward) {
        writeTicks(kCycleStart, nowTicks());
        for (size_t i = 0; i < days.size(); ++i)
            if (days[i]) days[i]->ResetUI(int(i));
        prefs().setInt("loopReward", prefs().getInt("loopReward", 0) + 1);
        prefs().setInt("skinGet", -1);
    }
    // The last prize must be settled before the cells copy their rewards below.
    chooseDaySevenSkin();
    // Read again, since a restart above has brought the count back to 0.
    const int today = CurrentDay();
    for (size_t i = 0; i < days.size() && i < rewards.size(); ++i)
        if (days[i]) days[i]->DisplayUI(int(i), rewards[i], today);
}

// Fills the last prize in three steps: the catalogue entry for this cycle, else a random skin the
// player does not own, else no skin at all. The drawn index is saved, so reopening the popup shows
// the same skin while it stays locked.
void DailyRewardPopupCtl::chooseDaySevenSkin() {
    if (rewards.empty() || !skinDaily) return;
    Reward& last = rewards.back();
    const std::vector<Skin>& list = skinDaily->listSkin;
    if (const Skin* s = skinDaily->at(prefs().getInt("loopReward", 0))) {
        last.skinName = s->skinName;
        last.sprReward = s->avatar;
        return;
    }
    DataManager* dm = DataManager::Instance();
    std::vector<int> free;
    for (size_t i = 0; i < list.size(); ++i)
        if (!dm || !dm->IsUnlockSkin(list[i].skinName)) free.push_back(int(i));
    if (free.empty()) {
        last.skinName.clear();
        // With no skin left, the last day borrows the picture of the day before it and pays
        // whatever coins or hearts it has.
        if (rewards.size() > 1) last.sprReward = rewards[rewards.size() - 2].sprReward;
        return;
    }
    int pick = prefs().getInt("skinGet", -1);
    // A stored choice that is out of range or owned by now is drawn again.
    if (std::find(free.begin(), free.end(), pick) == free.end()) {
        pick = free[size_t(world().random().range(0, int(free.size())))];
        prefs().setInt("skinGet", pick);
    }
    last.skinName = list[size_t(pick)].skinName;
    last.sprReward = list[size_t(pick)].avatar;
}

// ---- Daily -----------------------------------------------------------------------------

void Daily::describe(eng::Fields& f) {
    f("id_", id_);
    f("imgDay", imgDay);
    f("imgReward", imgReward);
    f("txtDay", txtDay);
    f("txtReward", txtReward);
    f("IconClaim", IconClaim);
    f("ButtonClaim", ButtonClaim);
    f("skeletonAnimation", skeletonAnimation);
}

void Daily::onCreate() {
    wireSilent(ButtonClaim, [this] { ClaimReward(); });
}

bool Daily::isClaimed(int id) {
    return prefs().getInt(claimKey(id), 0) == 1;
}

// Copies the prize into the cell, because ClaimReward later builds the payout from these copies.
// The label is overwritten in order: skin, then coins, then hearts, so hearts win when several are
// set.
void Daily::DisplayUI(int id, const Reward& reward, int today) {
    id_ = id;
    coin = reward.coin;
    heart = reward.heart;
    skinName = reward.skinName;
    if (imgReward) imgReward->sprite = reward.sprReward;
    if (txtDay) txtDay->text = "Day " + std::to_string(id + 1);
    std::string text;
    const bool hasSkin = !skinName.empty();
    if (hasSkin) {
        text = "Skin";
        dress(skeletonAnimation, skinName);
    }
    // Just a cell with a skeleton swaps picture and character; the others keep their picture.
    if (skeletonAnimation) {
        show(skeletonAnimation, hasSkin);
        show(imgReward, !hasSkin);
    }
    if (coin > 0) {
        text = "+" + std::to_string(coin);
        // The seventh cell has its own wording: 100 coins read \"Special Skin +100\" with a skin
        // and \"lots of coins +100\" without, where another day reads \"+100\".
        if (id == 6)
            text =
                hasSkin ? "Special Skin +" + std::to_string(coin) : "lots of coins +" + std::to_string(coin);
    }
    if (heart > 0) text = "+" + std::to_string(heart);
    if (txtReward) txtReward->text = text;
    // With today at 2, cell 1 is gone (1), cell 2 is today (2) and cell 3 is to come (0). A
    // claimed cell takes sprite 1 whatever its day.
    const size_t state = id < today ? 1 : id == today ? 2 : 0;
    const bool claimed = isClaimed(id);
    show(IconClaim, claimed);
    if (auto* spr = daySprite(claimed ? 1 : state); spr && imgDay) imgDay->sprite = *spr;
    // Today's prize, while it waits, beats gently to draw the eye.
    pulse_.kill();
    // Back to full size, so a cell that stops beating does not keep the scale its pulse had
    // reached.
    object().setLocalScale(glm::vec3(1));
    if (id == today && !claimed)
        pulse_ = eng::tween::scale(&object(), 1.06f, 0.6f)
                     .ease(eng::Ease::InOutSine)
                     .loops(-1, eng::LoopType::Yoyo);
}

void Daily::ResetUI(int id) {
    prefs().setInt(claimKey(id), 0);
    id_ = id;
    coin = heart = 0;
    skinName.clear();
    if (auto* spr = daySprite(0); spr && imgDay) imgDay->sprite = *spr;
    show(IconClaim, false);
}

void Daily::ClaimReward() {
    // The day is worked out again at the press, so a popup left open past the day change no longer
    // gives the old cell.
    if (isClaimed(id_) || DailyRewardPopupCtl::CurrentDay() != id_) return;
    UiLinks::click();
    Reward r;
    r.coin = coin;
    r.heart = heart;
    r.skinName = skinName;
    if (imgReward) r.sprReward = imgReward->sprite;
    if (auto* x2 = world().findObjectOfType<X2RewardPopup>(true)) {
        x2->object().setActive(true);
        x2->DisPlayUI(r, id_);
    }
    // The calendar closes as the prize popup takes over; the claim mark is set there, when the
    // prize is paid.
    if (auto* popup = DailyRewardPopupCtl::Instance()) popup->object().setActive(false);
}

// ---- X2RewardPopup ---------------------------------------------------------------------

void X2RewardPopup::describe(eng::Fields& f) {
    f("ButtonGetX2", ButtonGetX2);
    f("ButtonNoThank", ButtonNoThank);
    f("ButtonGetSkin", ButtonGetSkin);
    f("txtReward", txtReward);
    f("imgReward", imgReward);
}

void X2RewardPopup::onCreate() {
    wire(ButtonGetX2, [this] { OnDouble(); });
    wire(ButtonNoThank, [this] { OnNoThank(); });
    wire(ButtonGetSkin, [this] { OnGetSkin(); });
}

void X2RewardPopup::onEnable() {
    popIn(object());
}

// Keeps the prize and day for the later payout and picks the buttons. Coins or hearts offer
// doubling, with the refusal button after a delay; a skin cannot be doubled, so it gets a single
// collect button.
void X2RewardPopup::DisPlayUI(const Reward& r, int day) {
    reward = r;
    today = day;
    if (imgReward) imgReward->sprite = r.sprReward;
    std::string text;
    if (r.coin > 0) text = "+" + std::to_string(r.coin);
    if (r.heart > 0) text = "+" + std::to_string(r.heart);
    if (r.skinName.empty()) {
        show(ButtonGetX2, true);
        show(ButtonGetSkin, false);
        start(showNoThanks());
    } else {
        text = "New Skin";
        show(ButtonGetX2, false);
        show(ButtonNoThank, false);
        show(ButtonGetSkin, true);
    }
    if (txtReward) txtReward->text = text;
}

eng::Routine X2RewardPopup::showNoThanks() {
    show(ButtonNoThank, false);
    co_await eng::seconds(2);
    show(ButtonNoThank, true);
}

void X2RewardPopup::OnDouble() {
    // The advert may report back after this popup is gone, so the callback holds a Ref and tests
    // it.
    eng::Ref<X2RewardPopup> self(this);
    UiLinks::gift(orvex::sdk::GameRes::Level(), "x2_daily_reward", [self](AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void X2RewardPopup::OnAdState(int state) {
    if (paysNow(state, "show_gift_x2_daily_reward")) {
        GetReward(today, 2);
        object().setActive(false);
    }
}

void X2RewardPopup::OnNoThank() {
    GetReward(today, 1);
    object().setActive(false);
}

void X2RewardPopup::OnGetSkin() {
    // Clears the drawn index, so a later draw does not start from the skin being collected.
    prefs().setInt("skinGet", -1);
    GetReward(today, 1);
    object().setActive(false);
}

void X2RewardPopup::GetReward(int id, int x) {
    if (Daily::isClaimed(id)) return;
    // Marked before anything is paid, so a repeated call for the same day stops at the check
    // above.
    prefs().setInt(claimKey(id), 1);
    DataManager* dm = DataManager::Instance();
    if (!reward.skinName.empty() && dm) {
        dm->UnlockSkin(reward.skinName);
        dm->setCurrentSkin(reward.skinName);
        if (auto* popup = DailyRewardPopupCtl::Instance()) dress(popup->skeletonKorvel, reward.skinName);
        if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(reward.skinName);
    }
    // The factor applies to coins and hearts: 50 coins with x = 2 pay 100. A skin is unlocked once
    // whatever the factor.
    if (reward.coin > 0 && dm) dm->AddCoin(x * reward.coin, 0.2f, "daily_reward");
    if (reward.heart > 0 && dm) {
        dm->AddHeart(x * reward.heart, "daily_reward");
        play(&SoundManager::effEatingApple);
    }
}

}  // namespace Drevak
