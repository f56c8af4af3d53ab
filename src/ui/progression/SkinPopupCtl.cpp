/*
 * Builds the skin shop and keeps its preview, buttons and tiles in step with what the player owns
 * and wears. One tile is cloned per catalogue entry; clicking a tile makes it curPack, and
 * SetButton then picks the one way to get that skin. Coins and adverts both end in UnlockSkin,
 * which stores the ownership before the look is refreshed. Short delays order the work on opening:
 * tiles paint themselves first, then the worn skin is selected. The smaller components below dress
 * other characters.
 */
#include "ui/progression/SkinPopupCtl.h"

#include "engine/Engine.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "ui/hud/UiLinks.h"
#include "ui/popups/RewardOffer.h"
#include "ui/progression/ProgressionUi.h"
#include "ui/progression/UiPictures.h"

namespace Drevak {

using namespace progression;

namespace {
// Without a data manager no skin counts as owned, and the worn one is "Base".
bool owned(std::string_view skin) {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUnlockSkin(skin);
}
std::string worn() {
    DataManager* dm = DataManager::Instance();
    return dm ? dm->currentSkin() : std::string("Base");
}
}  // namespace

// ---- SkinPopupCtl ----------------------------------------------------------------------

void SkinPopupCtl::describe(eng::Fields& f) {
    f("ButtonTry", ButtonTry);
    f("ButtonClose", ButtonClose);
    f("coinButton", coinButton);
    f("levelLockButton", levelLockButton);
    f("adsButton", adsButton);
    f("specialButton", specialButton);
    f("coinText", coinText);
    f("levelLockText", levelLockText);
    f("specialText", specialText);
    f("tabButton", tabButton);
    f("packSkin", packSkin);
    f("skinData", skinData);
    f("tabSprite", tabSprite);
    f("skeletonAnimation", skeletonAnimation);
    f("skeletonKorvel", skeletonKorvel);
    f("buyFx", buyFx);
}

void SkinPopupCtl::onCreate() {
    wire(ButtonClose, [this] { OnClose(); });
    for (size_t i = 0; i < tabButton.size(); ++i)
        wire(tabButton[i], [this, i] { GoTabSkin(int(i)); });
    // OnCoin and OnAds play the click themselves, so wire would sound it twice.
    wireSilent(coinButton, [this] { OnCoin(); });
    wireSilent(adsButton, [this] { OnAds(); });
    // A grid and its catalogue are paired by index, and the shorter list sets how many tabs get
    // tiles.
    for (size_t tab = 0; tab < packSkin.size() && tab < skinData.size(); ++tab) {
        eng::SceneObject* grid = packSkin[tab].get();
        if (!grid || !skinData[tab]) continue;
        eng::SceneObject* content = grid->findDeep("Content");
        if (!content) content = grid;
        if (content->children().empty()) continue;
        eng::SceneObject* templ = content->children().front().get();
        // The first child serves only as the pattern for the clones and stays hidden.
        templ->setActive(false);
        for (const Skin& skin : skinData[tab]->listSkin) {
            eng::SceneObject* copy = world().instantiate(*templ, content, false);
            copy->setName(skin.skinName);
            Pack* pack = copy->get<Pack>();
            // The tile is active before its data is loaded just below. That works because
            // Pack::onEnable puts off its RefreshLook by 0.02 s.
            copy->setActive(true);
            if (!pack) continue;
            pack->shop = eng::Ref<SkinPopupCtl>(this);
            pack->LoadPackData(skin);
            allPackInShop.emplace_back(pack);
        }
        // Rebuilt once, after the last tile is in place.
        if (auto* layout = content->get<eng::LayoutGroup>()) layout->rebuild();
    }
}

void SkinPopupCtl::onStart() {
    GoTabSkin(0);
    if (coinText)
        if (DataManager* dm = DataManager::Instance()) coinText->text = std::to_string(dm->skinPrice);
}

void SkinPopupCtl::onEnable() {
    stateShowAds = 0;
    popIn(object());
    // The delay is longer than the tiles' own 0.02 s, so their RefreshLook does not paint over the
    // selection made here.
    invoke("previewWorn", 0.05f, [this] { previewWorn(); });
}

void SkinPopupCtl::previewWorn() {
    if (curPack) curPack->SetToNormal();
    const std::string skin = worn();
    Pack* match = nullptr;
    for (auto& p : allPackInShop)
        if (p && p->thisPackSkinName == skin) {
            match = p.get();
            break;
        }
    // A worn skin that no tile sells: the tile previewed before, else the first tile.
    if (!match)
        match = curPack ? curPack.get() : (allPackInShop.empty() ? nullptr : allPackInShop.front().get());
    // This also runs SetButton, so opening the shop puts an owned skin on the character again.
    if (match) LoadPreviewSkin(match);
}

void SkinPopupCtl::GoTabSkin(int tab) {
    curTab = tab;
    for (size_t i = 0; i < packSkin.size(); ++i)
        show(packSkin[i], int(i) == tab);
    for (size_t i = 0; i < tabButton.size(); ++i) {
        // Sprite 0 marks the open tab and sprite 1 the others, so with fewer than two the tabs
        // keep their look.
        if (!tabButton[i] || tabSprite.size() < 2) continue;
        if (auto* img = tabButton[i]->object().get<eng::UiImage>())
            img->sprite = tabSprite[int(i) == tab ? 0 : 1];
    }
}

void SkinPopupCtl::LoadPreviewSkin(Pack* pack) {
    // The old tile is reset before the new one is marked, so picking the same tile again still
    // leaves it selected.
    if (curPack) curPack->SetToNormal();
    curPack = eng::Ref<Pack>(pack);
    if (!pack) return;
    for (auto& sk : skeletonAnimation)
        dress(sk, pack->thisPackSkinName);
    // Reads curPack, which must already be the new tile.
    SetButton();
    pack->SetSelected();
}

void SkinPopupCtl::SetButton() {
    // Everything is hidden first, so at most one button is left showing, and none for an owned
    // skin.
    show(ButtonTry, false);
    show(coinButton, false);
    show(levelLockButton, false);
    show(adsButton, false);
    show(specialButton, false);
    if (!curPack) return;
    const Pack& p = *curPack;
    if (owned(p.thisPackSkinName)) {
        dress(skeletonKorvel, p.thisPackSkinName);
        if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(p.thisPackSkinName);
        return;
    }
    // The type is tested before the level, so a special skin is never offered for coins or an
    // advert here. For a normal skin with levelUnlock 5, level 3 shows the lock text and level 5
    // the advert; levelUnlock 0 means coins.
    if (p.skinType != SkinType::NORMAL) {
        show(specialButton, true);
        if (specialText && p.skinType == SkinType::DAILY_GIFT) specialText->text = "Unlock In DailyGift";
        if (specialText && p.skinType == SkinType::CARD) specialText->text = "Unlock In Mystery Card";
    } else if (p.levelUnlock <= 0) {
        show(coinButton, true);
    } else if (orvex::sdk::GameRes::Level() >= p.levelUnlock) {
        show(adsButton, true);
    } else {
        show(levelLockButton, true);
        if (levelLockText) levelLockText->text = "Unlock at level: " + std::to_string(p.levelUnlock);
    }
}

void SkinPopupCtl::UnlockSkin() {
    if (!curPack) return;
    const std::string name = curPack->thisPackSkinName;
    if (DataManager* dm = DataManager::Instance()) {
        // Must precede SetButton, which asks the data manager whether the skin is owned and would
        // otherwise show a buy button again.
        dm->UnlockSkin(name);
        dm->setCurrentSkin(name);
    }
    curPack->Unlock();
    UiLinks::click();
    SetButton();
    if (buyFx) buyFx->Play();
    curPack->SetSelected();
}

void SkinPopupCtl::OnCoin() {
    UiLinks::click();
    DataManager* dm = DataManager::Instance();
    // Having exactly the price is enough and leaves zero coins.
    if (!dm || dm->coin() < dm->skinPrice) return;
    UnlockSkin();
    dm->AddCoin(-dm->skinPrice, 0, "buy_skin");
}

void SkinPopupCtl::OnAds() {
    UiLinks::click();
    eng::Ref<SkinPopupCtl> self(this);
    // stateShowAds carries the progress of the offer from this request to the steps in OnAdState;
    // onEnable sets it back to 0.
    RewardOffer::ask(stateShowAds, "get_skin_free_inshop", [self](orvex::sdk::AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void SkinPopupCtl::OnAdState(int state) {
    // The skin unlocked is the one in curPack when the reward arrives.
    if (RewardOffer::step(stateShowAds, state) == RewardOutcome::Granted) UnlockSkin();
}

void SkinPopupCtl::OnClickBtnTry() {
    UiLinks::click();
    eng::Ref<SkinPopupCtl> self(this);
    RewardOffer::ask(stateShowAds, "update_main", [self](orvex::sdk::AD_State st) {
        if (self) self->OnTryState(st);
    });
}

void SkinPopupCtl::OnTryState(int state) {
    if (RewardOffer::step(stateShowAds, state) != RewardOutcome::Granted || !curPack) return;
    // A trial only records the skin as the one being tried; it is neither unlocked nor made the
    // current skin.
    if (DataManager* dm = DataManager::Instance()) dm->setCurrentTrySkin(curPack->thisPackSkinName);
}

void SkinPopupCtl::OnClose() {
    object().setActive(false);
}

// ---- Pack ------------------------------------------------------------------------------

void Pack::describe(eng::Fields& f) {
    f("sprLock", sprLock);
    f("sprUnlock", sprUnlock);
    f("sprSelected", sprSelected);
    f("sprPreview", sprPreview);
    f("background", background);
    f("iconSkin", iconSkin);
    f("lock", lock);
    f("levelLockText", levelLockText);
    f("levelText", levelText);
    f("ButtonPack", ButtonPack);
    f("thisPackSkinName", thisPackSkinName);
    f("levelUnlock", levelUnlock);
    f("skinType", skinType);
}

void Pack::onCreate() {
    wire(ButtonPack, [this] { ClickButtonPack(); });
}

void Pack::onEnable() {
    // The delay lets the shop fill in the skin name and level after activating the tile;
    // RefreshLook needs both.
    invoke("RefreshLook", 0.02f, [this] { RefreshLook(); });
}

void Pack::RefreshLook() {
    if (owned(thisPackSkinName)) {
        show(lock, false);
        show(levelLockText, false);
        if (background) background->sprite = thisPackSkinName == worn() ? sprSelected : sprUnlock;
    } else {
        show(lock, true);
        // Reaching the level removes only the text. The lock stays until the skin is owned, since
        // the level merely opens the advert offer.
        show(levelLockText, orvex::sdk::GameRes::Level() < levelUnlock);
        if (background) background->sprite = sprLock;
    }
    if (levelUnlock <= 0) show(levelLockText, false);
}

void Pack::LoadPackData(const Skin& skin) {
    if (iconSkin) iconSkin->sprite = skin.avatar;
    thisPackSkinName = skin.skinName;
    levelUnlock = skin.levelUnlock;
    skinType = skin.skinType;
    if (levelText) levelText->text = "level " + std::to_string(levelUnlock);
}

void Pack::SetToNormal() {
    if (background) background->sprite = sprUnlock;
}

void Pack::SetSelected() {
    if (background) background->sprite = sprSelected;
}

void Pack::Unlock() {
    show(lock, false);
    show(levelLockText, false);
}

void Pack::ClickButtonPack() {
    SkinPopupCtl* s = shop.get();
    // A tile not created by the shop has no link to it, so the shop is looked up in the world.
    if (!s) s = world().findObjectOfType<SkinPopupCtl>(true);
    // Runs before the sprites are set below, because it marks the tile as selected and an unowned
    // one must end up with the preview sprite.
    if (s) s->LoadPreviewSkin(this);
    if (owned(thisPackSkinName)) {
        if (background) background->sprite = sprSelected;
        // The choice is stored here; SetButton only changes what the character wears.
        if (DataManager* dm = DataManager::Instance()) dm->setCurrentSkin(thisPackSkinName);
        if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(thisPackSkinName);
    } else if (background) {
        background->sprite = sprPreview;
    }
}

// ---- LoadSkin / LoadSkinData -----------------------------------------------------------

void LoadSkin::describe(eng::Fields& f) {
    f("isKorvel", isKorvel);
    f("skeletonKorvel", skeletonKorvel);
    f("canPlayAnim", canPlayAnim);
    f("listAnimName", listAnimName);
}

void LoadSkin::onEnable() {
    start(setSkin());
    if (canPlayAnim) start(playAnims());
}

eng::Routine LoadSkin::setSkin() {
    // The worn skin is read after the wait, so a change made in that time is still picked up.
    co_await eng::seconds(0.03f);
    eng::Skeleton* sk = isKorvel ? skeletonKorvel.get() : object().get<eng::Skeleton>();
    dress(sk, worn());
}

eng::Routine LoadSkin::playAnims() {
    // One round lasts 3 s: a wait of 1 s, a random clip for 1 s, then the idle clip, which plays
    // on through the next round's first wait.
    for (;;) {
        co_await eng::seconds(1);
        auto* anim = object().get<eng::SkeletonAnimation>();
        if (anim && !listAnimName.empty())
            anim->setAnimation(0, listAnimName[size_t(world().random().range(0, int(listAnimName.size())))],
                               true);
        co_await eng::seconds(1);
        if (anim) anim->setAnimation(0, "1_/idle active", true);
        co_await eng::seconds(1);
    }
}

void LoadSkinData::describe(eng::Fields& f) {
    f("skeletonAnimation", skeletonAnimation);
}

void LoadSkinData::onEnable() {
    // Each enabling goes back to the base skin, so a caller that wants another must call LoadSkin
    // afterwards.
    LoadSkin("");
}

void LoadSkinData::LoadSkin(std::string_view skinName) {
    // An empty name is the base skin.
    dress(skeletonAnimation, skinName.empty() ? std::string_view("Base") : skinName);
}

// ---- SkinController --------------------------------------------------------------------

void SkinController::describe(eng::Fields& f) {
    f("idTry", idTry);
}

void SkinController::onCreate() {
    // The controller created last becomes the shared instance.
    instance_ = eng::Ref<SkinController>(this);
}

int SkinController::idTypeSkinSelect() {
    return prefs().getInt("idTypeSkinSelect", 0);
}

void SkinController::setIdTypeSkinSelect(int v) {
    prefs().setInt("idTypeSkinSelect", v);
}

}  // namespace Drevak
