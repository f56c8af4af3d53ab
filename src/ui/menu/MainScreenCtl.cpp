/*
 * Runs the main menu, its coin bar with the fly-in effect, and the paged level select with its
 * locked-level notice. The play button and the level buttons both end in `playLevel`, which shows
 * the HUD and then calls the `PlayGame` slot. The level reached, read from `GameRes`, decides the
 * menu label, the opening page and how a level button looks and reacts. A coin change reaches
 * `TopUI` through `DataManager::OnAddCoin`; a gain goes on to `CoinFx`, which calls back as coins
 * land.
 */
#include "ui/menu/MainScreenCtl.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/hud/UiLinks.h"

namespace Drevak {

namespace {
// Rounds a division up, to count pages: 45 levels at 20 a page give (45 + 19) / 20 = 3, and 40
// give 59 / 20 = 2. A page size of 0 gives 0 instead of dividing by zero, which `onEnable` and
// `ClickNext` rely on when `Levels` is empty.
int ceilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
void playSound(const SoundManager::Clip SoundManager::*clip) {
    if (SoundManager* s = SoundManager::Instance()) s->playSoundFx(s->*clip);
}
/// Shows the HUD and starts a level.
void playLevel(int level, bool animated) {
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(animated);
    if (UiLinks::get().PlayGame) UiLinks::get().PlayGame(level);
}
}  // namespace

// ---- MainScreenCtl ---------------------------------------------------------------------

void MainScreenCtl::describe(eng::Fields& f) {
    BaseScreen::describe(f);
    f("ButtonPlay", ButtonPlay);
    f("ButtonLevelPanel", ButtonLevelPanel);
    f("ButtonSkin", ButtonSkin);
    f("ButtonLuckyWheel", ButtonLuckyWheel);
    f("ButtonOtherGame", ButtonOtherGame);
    f("ButtonGiftCard", ButtonGiftCard);
    f("ButtonDailyReward", ButtonDailyReward);
    f("ButtonUpgrade", ButtonUpgrade);
    f("ButtonRate", ButtonRate);
    f("txtLevel", txtLevel);
    f("txtLevel2", txtLevel2);
    f("gameOther", gameOther);
}

void MainScreenCtl::onCreate() {
    BaseScreen::onCreate();
    // `fn` is copied into the listener because a click comes long after `wire` has returned.
    // Unassigned buttons are skipped, and the click sound comes before the action.
    auto wire = [](eng::Ref<eng::UiButton>& b, std::function<void()> fn) {
        if (b)
            b->addListener([fn] {
                UiLinks::click();
                fn();
            });
    };
    wire(ButtonPlay, [this] { OnPlay(); });
    wire(ButtonLevelPanel, [this] { OnLevelPanel(); });
    wire(ButtonSkin, [this] { OnPopup("skinPopup"); });
    wire(ButtonLuckyWheel, [this] { OnPopup("luckWheelPopup"); });
    wire(ButtonGiftCard, [this] { OnPopup("giftCardPopup"); });
    wire(ButtonDailyReward, [this] { OnPopup("dailyRewardPopup"); });
    wire(ButtonUpgrade, [this] { OnPopup("upgradePopup"); });
    wire(ButtonRate, [this] { OnPopup("ratePopup"); });
}

void MainScreenCtl::onEnable() {
    BaseScreen::onEnable();
    // Read on every enable, so coming back to the menu after a level shows the level now reached.
    const std::string label = "Level" + std::to_string(orvex::sdk::GameRes::Level());
    if (txtLevel) txtLevel->text = label;
    if (txtLevel2) txtLevel2->text = label;
    invoke("showPromoGame", 0.5f, [this] { showPromoGame(); });
    // The hero on the menu wears the skin the player chose.
    invoke("LoadSkin", 0.03f, [] {
        if (auto* dm = DataManager::Instance(); dm && UiLinks::get().wearSkin)
            UiLinks::get().wearSkin(dm->currentSkin());
    });
    if (UiLinks::get().SetOrthoSize) UiLinks::get().SetOrthoSize(5, 0);
}

void MainScreenCtl::onStart() {
    BaseScreen::onStart();
}

void MainScreenCtl::OnPlay() {
    playLevel(orvex::sdk::GameRes::Level(), false);
}

void MainScreenCtl::OnLevelPanel() {
    if (auto* p = LevelPickPopupCtl::Instance()) p->Show();
}

void MainScreenCtl::OnPopup(const char* popup) {
    if (UiLinks::get().activatePopup) UiLinks::get().activatePopup(popup);
}

void MainScreenCtl::showPromoGame() {
    if (!gameOther) return;
    // Hidden first, so the tile stays off when the slot is empty.
    gameOther->setActive(false);
    if (UiLinks::get().showPromoGame) UiLinks::get().showPromoGame(*gameOther);
}

// ---- TopUI -----------------------------------------------------------------------------

void TopUI::describe(eng::Fields& f) {
    f("plusCoin", plusCoin);
    f("coinText", coinText);
    f("coinFx", coinFx);
}

void TopUI::onStart() {
    if (coinText)
        if (auto* dm = DataManager::Instance()) coinText->text = std::to_string(dm->coin());
    DataManager::OnAddCoin().add(this,
                                 [this](int from, int to, float delay) { SetCoinText(from, to, delay); });
}

void TopUI::onFrame() {
    eng::Engine* e = eng::Engine::current();
    const eng::Input* in = e ? e->service<eng::Input>() : nullptr;
    if (in && in->pressed(eng::Key::V))
        if (auto* dm = DataManager::Instance()) dm->AddCoin(1000, 0, "test");
}

void TopUI::SetCoinText(int startValue, int endValue, float) {
    // A second coin change can come while the first is still counting. Without the kill, two
    // counters would write `coinText` in turn.
    counter.kill();
    counter = eng::tween::intValue(this, startValue, endValue, 1, [this](int v) {
                  if (coinText) coinText->text = ConvertMoneyToString(v);
              }).delay(1);
    // Spending only recounts; a gain, say 200 to 250, also flies coins. With the default times a
    // coin lands 0.5 + 0.6 + 0.1 + 0.6 = 1.8 s after the call, plus a random delay of up to 0.3 s,
    // while the number counts from 1 s to 2 s.
    if (startValue < endValue)
        if (auto* fx = CoinFx::Instance()) {
            // Coins land after this method has returned, so the callback tests a `Ref` in case the
            // bar has gone.
            eng::Ref<TopUI> self(this);
            fx->PlayFx([self] {
                if (self && self->coinFx) self->coinFx->play();
            });
        }
}

// Integer division cuts the rest off and does not round: 1,999,999 becomes "1M" and 999,999
// becomes "999K". Totals below 100,000 keep all their digits. The tests run from the largest unit
// down, so the first match is the right one.
std::string TopUI::ConvertMoneyToString(int64_t money) {
    if (money > 999'999'999) return std::to_string(money / 1'000'000'000) + "B";
    if (money > 999'999) return std::to_string(money / 1'000'000) + "M";
    if (money >= 100'000) return std::to_string(money / 1'000) + "K";
    return std::to_string(money);
}

// ---- CoinFx ----------------------------------------------------------------------------

void CoinFx::describe(eng::Fields& f) {
    f("range", range);
    f("moveTime", moveTime);
    f("delayTime", delayTime);
    f("endPos", endPos);
}

void CoinFx::PlayFx(std::function<void()> onCoin) {
    object().setActive(true);
    // Coins won in a level reach the menu's coin bar while the menu is hidden: the fly-in
    // belongs to the menu and has nothing to show then.
    if (!object().activeInHierarchy()) return;
    start(run(std::move(onCoin)));
}

// Pops the child objects up at random spots and sends each to the bar by chained tweens. The
// routine itself ends once the tweens are set up, before a coin lands.
eng::Routine CoinFx::run(std::function<void()> onCoin) {
    co_await eng::seconds(0.5);
    playSound(&SoundManager::effCoinUI);
    if (auto* backdrop = object().get<eng::UiImage>()) {
        eng::Ref<eng::UiImage> bd(backdrop);
        const float half = moveTime * 0.5f;
        // The dimming takes three halves of `moveTime`: with 0.6 s it fades in for 0.3 s, holds
        // for 0.3 s and fades out for 0.3 s.
        eng::tween::fade(backdrop, 0.7f, half).onComplete([bd, half] {
            if (bd) eng::tween::fade(bd.get(), 0, half).delay(half);
        });
    }
    auto* own = object().get<eng::UiRect>();
    auto* target = endPos ? endPos->get<eng::UiRect>() : nullptr;
    eng::Random& rng = world().random();
    for (auto& child : object().children()) {
        auto* rect = child->get<eng::UiRect>();
        // A child with no `UiRect` has no `anchoredPosition` to move, so it is skipped and gives
        // no `onCoin` call.
        if (!rect) continue;
        eng::Ref<eng::SceneObject> coin(child.get());
        child->setActive(true);
        rect->anchoredPosition = {rng.range(-range, range), rng.range(-range, range)};
        child->setLocalScale(glm::vec3(0));
        // The coin bar's icon, in this effect's units (the effect is centred on its parent).
        glm::vec2 to{0};
        if (own && target) {
            // Dividing by the effect's scale turns the distance between the centres into its own
            // units: 300 at scale 1.5 gives 200. The floor of 1e-4 keeps a zero scale from
            // dividing by zero. With no `endPos` the target stays at (0, 0).
            const glm::vec2 k = own->scale();
            to = (target->rect().center() - own->rect().center()) / glm::max(k, glm::vec2(1e-4f));
        }
        const float move = moveTime, wait = delayTime;
        eng::tween::scale(child.get(), 1.0f, moveTime)
            .ease(eng::Ease::OutElastic)
            .delay(rng.range(0.0f, 0.3f))
            .onComplete([coin, rect, to, move, wait, onCoin] {
                if (!coin) return;
                // The start point is read after the pop-up has ended, and the flight blends from
                // it to `to`: at p = 0.5 the coin is halfway.
                const glm::vec2 from = rect->anchoredPosition;
                eng::Ref<eng::UiRect> r(rect);
                eng::tween::value(coin.get(), 0, 1, move,
                                  [r, from, to](float p) {
                                      if (r) r->anchoredPosition = from + (to - from) * p;
                                  })
                    .ease(eng::Ease::InOutQuad)
                    .delay(wait)
                    .onComplete([coin, onCoin] {
                        if (coin) coin->setActive(false);
                        playSound(&SoundManager::effCollectCoin);
                        if (onCoin) onCoin();
                    });
            });
    }
}

// ---- LevelPickPopupCtl -----------------------------------------------------------------

void LevelPickPopupCtl::describe(eng::Fields& f) {
    BasePopup::describe(f);
    f("buttonClose", buttonClose);
    f("buttonPrev", buttonPrev);
    f("buttonNext", buttonNext);
    f("textPage", textPage);
    f("Levels", Levels);
}

void LevelPickPopupCtl::onCreate() {
    BasePopup::onCreate();
    if (buttonClose) buttonClose->addListener([this] { ClickButtonClose(); });
    if (buttonPrev) buttonPrev->addListener([this] { ClickPrev(); });
    if (buttonNext) buttonNext->addListener([this] { ClickNext(); });
}

// Opens on the page that holds the level reached: with 20 buttons, level 45 opens page 3. `page`
// must be set before `DisplayLevel`, which derives the numbers from it, and the floor of 1 covers
// an empty `Levels`.
void LevelPickPopupCtl::onEnable() {
    const int n = int(Levels.size());
    const int L = orvex::sdk::GameRes::Level();
    allLevel = UiLinks::maxLvl();
    page = std::max(1, ceilDiv(L, n));
    if (n > 0) eng::log::debug("Page{}{}", L / n, L % n != 0 ? 1 : 0);
    DisplayLevel();
}

void LevelPickPopupCtl::DisplayLevel() {
    const int n = int(Levels.size());
    if (n == 0) return;
    const int L = orvex::sdk::GameRes::Level();
    // A player past the authored levels still gets pages: level 45 with a maximum of 32 and 20
    // buttons gives 3 pages and the text "Level 45/60". The total counts whole pages, so it can
    // exceed the last authored level.
    const int pages = ceilDiv(std::max(L, UiLinks::maxLvl()), n);
    if (textPage) textPage->text = "Level " + std::to_string(L) + "/" + std::to_string(pages * n);
    for (int i = 0; i < n; ++i) {
        LevelPick* b = Levels[size_t(i)].get();
        if (!b || b->id_ != i) continue;
        // On page 3 with 20 buttons, i = 4 gives 20 * 2 + 4 + 1 = 45. `RefreshTextLevel` reads
        // `thisLevel`, so it has to be set first.
        b->thisLevel = n * (page - 1) + i + 1;
        b->RefreshTextLevel(isBoss(b->thisLevel));
    }
}

void LevelPickPopupCtl::ClickPrev() {
    if (page == 1) return;
    UiLinks::click();
    --page;
    DisplayLevel();
}

void LevelPickPopupCtl::ClickNext() {
    const int L = orvex::sdk::GameRes::Level();
    // `onEnable` sets `allLevel` to the authored maximum. Raising it to the level reached makes
    // the last page agree with the total in `DisplayLevel`.
    allLevel = std::max(allLevel, L);
    if (page >= ceilDiv(allLevel, int(Levels.size()))) return;
    UiLinks::click();
    ++page;
    DisplayLevel();
}

void LevelPickPopupCtl::ClickButtonClose() {
    UiLinks::click();
    Hide();
}

// Every fourth authored level is a boss level: 4, 8, 12. Above the maximum the stored map number
// is tested instead, so level 45 stored as map 8 is a boss level. 0 stands for no stored map and
// must be excluded, because 0 % 4 is 0 too.
bool LevelPickPopupCtl::isBoss(int level) {
    if (level <= UiLinks::maxLvl()) return level % 4 == 0;
    const int r = UiLinks::get().Getlevelrandom ? UiLinks::get().Getlevelrandom(level) : 0;
    return r != 0 && r % 4 == 0;
}

int LevelPickPopupCtl::maxPage() {
    eng::Engine* e = eng::Engine::current();
    return e ? e->prefs().getInt("maxPage", 0) : 0;
}

void LevelPickPopupCtl::setMaxPage(int v) {
    if (eng::Engine* e = eng::Engine::current()) e->prefs().setInt("maxPage", v);
}

// ---- LevelPick -------------------------------------------------------------------------

void LevelPick::describe(eng::Fields& f) {
    f("id_", id_);
    f("thisLevel", thisLevel);
    f("textLevel", textLevel);
    f("spr", spr);
    f("imgBoss", imgBoss);
    f("Unlocked", Unlocked);
    f("Selected", Selected);
    f("Locked", Locked);
    f("lockIcon", lockIcon);
}

void LevelPick::onCreate() {
    buttonLevel = object().get<eng::UiButton>();
    if (buttonLevel) buttonLevel->addListener([this] { OnClick(); });
}

void LevelPick::RefreshTextLevel(bool boss) {
    const int L = orvex::sdk::GameRes::Level();
    if (imgBoss) imgBoss->object().setActive(boss);
    if (textLevel) textLevel->text = std::to_string(thisLevel);
    // The same buttons serve every page, so one that pulsed as the current level may now show
    // another. The endless tween has to stop before the scale is reset, or it would go on changing
    // it.
    tweener.kill();
    auto look = [this](const eng::Asset<eng::Sprite>& s) {
        if (spr) spr->sprite = s;
    };
    if (lockIcon) lockIcon->setActive(thisLevel > L);
    if (textLevel) textLevel->object().setActive(thisLevel <= L);
    if (thisLevel < L) {
        object().setLocalScale(glm::vec3(1));
        look(Unlocked);
    } else if (thisLevel == L) {
        look(Selected);
        object().setLocalScale(glm::vec3(0.95f));
        tweener =
            eng::tween::scale(&object(), 1.05f, 0.5f).ease(eng::Ease::Linear).loops(-1, eng::LoopType::Yoyo);
    } else {
        object().setLocalScale(glm::vec3(1));
        look(Locked);
    }
}

// Static and given the level by value: behind an interstitial it can run after the button has
// taken another number or is gone.
void LevelPick::startLevel(int level) {
    playLevel(level, false);
    if (auto* p = LevelPickPopupCtl::CheckInstance()) p->Hide();
}

void LevelPick::OnClick() {
    UiLinks::click();
    const int L = orvex::sdk::GameRes::Level();
    // With level 12 reached, 13 opens the notice, 12 starts at once without the interstitial gate,
    // and 5 logs "pick_level12" and starts behind the gate, which is given 11. The event carries
    // the level reached, not the one picked.
    if (thisLevel > L) {
        if (auto* p = KeepPlayingPopup::Instance()) p->Show();
    } else if (thisLevel == L) {
        startLevel(L);
    } else {
        UiLinks::log("pick_level" + std::to_string(L));
        const int level = thisLevel;
        UiLinks::gate(L - 1, "pick_level", [level] { startLevel(level); });
    }
}

// ---- KeepPlayingPopup ------------------------------------------------------------------

void KeepPlayingPopup::describe(eng::Fields& f) {
    BasePopup::describe(f);
    f("ButtonOK", ButtonOK);
}

void KeepPlayingPopup::onCreate() {
    BasePopup::onCreate();
    if (ButtonOK)
        ButtonOK->addListener([this] {
            UiLinks::click();
            Hide();
            if (auto* p = LevelPickPopupCtl::Instance()) p->Show();
        });
}

}  // namespace Drevak
