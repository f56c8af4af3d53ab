/*
 * Keeps a pool of billboards per size: a reference sits in listAdsFree or listAdsUse, and genAd,
 * freeAd and freeAll move it between them. The static entry points reach the pool through
 * Instance, so they do nothing useful until onCreate has run. House adverts come from the
 * preference store through configDefault, and getTTDefault hands them out in turn, saving the next
 * index so that the rotation survives a restart.
 */
#include "ads/billboards/AdmixHelper.h"

#include <algorithm>

#include "ads/billboards/AdMixObject.h"
#include "ads/mediation/AdsHost.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/scene/World.h"

namespace orvex::sdk {
namespace {
using eng::splitAll;

constexpr int kFirstFrameW = 60, kFirstFrameH = 50;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

}  // namespace

// The slot count is tested first because getTTDefault fills slot 0 alone: with three URLs and one
// loaded texture the answer is false, although no slot is null.
bool TTMyAdMix::allFramesLoaded() const {
    if (textures.size() < urlImgs.size() || textures.empty()) return false;
    return std::all_of(textures.begin(), textures.end(), [](auto& t) { return t != nullptr; });
}

// For example "a,b;link#c" gives two adverts: the first with frames a and b and urlStore "link",
// the second with frame c and an empty urlStore. An entry such as "a;x;y" has three parts, so it
// keeps its frame and gets no link.
std::vector<TTMyAdMixPtr> parseHouseBillboards(const std::string& text) {
    std::vector<TTMyAdMixPtr> out;
    for (std::string_view entry : splitAll(text, '#')) {
        auto parts = splitAll(entry, ';');
        auto tt = std::make_shared<TTMyAdMix>();
        for (std::string_view url : splitAll(parts[0], ','))
            tt->urlImgs.emplace_back(url);
        if (parts.size() == 2) tt->urlStore = parts[1];
        out.push_back(tt);
    }
    return out;
}

void AdmixHelper::describe(eng::Fields& f) {
    f("textureDefault", textureDefault);
    f("listPrefabs", listPrefabs);
}

void AdmixHelper::onCreate() {
    // A second helper leaves before touching any shared state; onStart and onDestroy compare
    // Instance with this for the same reason.
    if (Instance) {
        world().destroy(&object());
        return;
    }
    Instance = this;
    placeholder_ = std::make_shared<AdTexture>(
        AdTexture{kPlaceholderName, std::static_pointer_cast<eng::Sprite>(textureDefault.ptr)});
    // Must follow the assignment of Instance, since configDefault returns at once without it.
    configDefault();
    for (auto& ref : listPrefabs) {
        AdMixObject* t = ref.get();
        if (!t) continue;
        AdmixType type = AdmixType(t->adType);
        t->initAds(placeholder_);
        // The template itself is the first free billboard of its size, so copies are made only
        // once it has been handed out.
        listAdsFree[type] = {ref};
        t->object().setActive(false);
        listAdsUse[type].clear();
    }
}

void AdmixHelper::onStart() {
    if (Instance != this) return;
    auto& p = prefs();
    // Missing keys count as enabled and as not yet shown, so a fresh install starts the consent
    // flow. onShowCmpNative stores the 1 that stops it on later starts.
    if (p.getInt("cf_admix_enable", 1) == 1 && p.getInt("cf_admix_CMP", 1) == 1 &&
        p.getInt("mem_show_CMP", 0) <= 0) {
        eng::log::info("orvkit: admix start the consent flow");
        AdsHost::current().showCMP(false);
    }
}

void AdmixHelper::onDestroy() {
    // A duplicate being destroyed must not clear the pointer and the lists of the live helper.
    if (Instance != this) return;
    Instance = nullptr;
    listAdsFree.clear();
    listAdsUse.clear();
}

AdMixObject* AdmixHelper::genAd(AdmixType type, glm::vec3 pos, glm::vec3 forward, eng::SceneObject* target,
                                bool isFloowY) {
    AdmixHelper* h = Instance;
    if (!h || prefs().getInt("cf_admix_enable", 1) != 1) return nullptr;
    AdMixObject* ad = h->getAdsWithType(type, pos, forward, target, isFloowY);
    eng::log::debug("orvkit: admix genAd count={}", h->listAdsUse.size());
    // A pooled billboard may still carry the scale of its last use.
    if (ad) ad->object().setLocalScale({1, 1, 1});
    return ad;
}

AdMixObject* AdmixHelper::getPrefab(AdmixType type) const {
    for (auto& ref : listPrefabs)
        if (AdMixObject* t = ref.get(); t && AdmixType(t->adType) == type) return t;
    return nullptr;
}

// Takes a free billboard or copies the template, then places it and records it as in use. It
// returns null when kMaxInUse of this size are out (the 16th request), or when no template or
// component is found.
AdMixObject* AdmixHelper::getAdsWithType(AdmixType type, glm::vec3 pos, glm::vec3 forward,
                                         eng::SceneObject* target, bool isFloowY) {
    auto& use = listAdsUse[type];
    if (int(use.size()) >= kMaxInUse) return nullptr;
    auto& free = listAdsFree[type];
    // References to destroyed billboards go first, because the search below calls through each one
    // without a test.
    std::erase_if(free, [](auto& r) { return !r.get(); });
    AdMixObject* ad = nullptr;
    if (free.empty()) {
        AdMixObject* prefab = getPrefab(type);
        if (!prefab) return nullptr;
        eng::SceneObject* copy = world().instantiate(prefab->object(), prefab->object().parent(), false);
        copy->setPosition(pos);
        ad = copy->get<AdMixObject>();
        if (!ad) return nullptr;
        ad->initAds(placeholder_);
        for (auto& i : ad->listAdInfo)
            i.isLoadDefault = false;
    } else {
        // A billboard whose advert has already loaded is preferred; otherwise the front of the
        // list is taken.
        auto it = std::find_if(free.begin(), free.end(), [](auto& r) { return r->isLoaded(); });
        if (it == free.end()) it = free.begin();
        ad = it->get();
        free.erase(it);
    }
    ad->object().setPosition(pos);
    // These fields are set before activation, so code that runs on enabling finds the new
    // placement and target, not those of the last use.
    ad->pos = pos;
    ad->forward = forward;
    ad->target = target;
    use.emplace_back(ad);
    ad->object().setActive(true);
    ad->setFollowY(isFloowY, target ? target->position().y : 0);
    // Comes after setFollowY so that it overwrites whatever value that call leaves here.
    ad->yWillSet = 0;
    return ad;
}

void AdmixHelper::freeAll() {
    AdmixHelper* h = Instance;
    if (!h) return;
    for (auto& [type, use] : h->listAdsUse) {
        // Walks backwards, so billboards used as A, B, C join the free list as C, B, A. References
        // to destroyed ones are dropped.
        for (auto it = use.rbegin(); it != use.rend(); ++it)
            if (AdMixObject* ad = it->get()) {
                h->listAdsFree[type].push_back(*it);
                ad->object().setActive(false);
            }
        use.clear();
    }
}

void AdmixHelper::freeAd(AdMixObject* ad) {
    if (!ad) return;
    auto& use = listAdsUse[AdmixType(ad->adType)];
    auto it = std::find_if(use.begin(), use.end(), [ad](auto& r) { return r.get() == ad; });
    // A billboard that is not in use is ignored, so freeing it twice cannot list it twice and have
    // it handed out to two spots.
    if (it == use.end()) return;
    use.erase(it);
    listAdsFree[AdmixType(ad->adType)].emplace_back(ad);
    ad->object().setActive(false);
}

void AdmixHelper::configDefault() {
    AdmixHelper* h = Instance;
    if (!h) return;
    h->dicDefault.clear();
    std::string text = prefs().getString("admix_v1_6x5", "");
    if (!text.empty()) {
        eng::log::debug("orvkit: admix admix_6x5={}", text);
        TTWithType tw;
        tw.list = parseHouseBillboards(text);
        tw.idx = prefs().getInt("admix_6x5_idx", 0);
        // The stored list may have become shorter since the index was saved: index 4 with three
        // adverts restarts at 0.
        if (tw.idx < 0 || tw.idx >= int(tw.list.size())) tw.idx = 0;
        h->dicDefault[AdmixType::Size6x5] = std::move(tw);
    }
    // Without house adverts there is nothing to show before a load, so the stored setting is read
    // only when some exist.
    cf_admix_alshow = h->dicDefault.empty() ? 0 : prefs().getInt("cf_admix_alshow", 1);
}

// Picks the advert at the current index, then moves the index on whether or not its image arrives:
// with three adverts and index 2, the third is returned and 0 is saved. When the first frame is
// already loaded, `done` runs before this returns; when the image fails to load, it is not called.
TTMyAdMixPtr AdmixHelper::getTTDefault(AdmixType type, std::function<void(TTMyAdMixPtr, AdTexturePtr)> done) {
    eng::log::debug("orvkit: admix getTTDefault");
    auto it = dicDefault.find(type);
    if (it == dicDefault.end() || it->second.list.empty()) return nullptr;
    TTWithType& tw = it->second;
    if (tw.idx >= int(tw.list.size()) || tw.idx < 0) tw.idx = 0;
    eng::log::debug("orvkit: admix getTTDefault idx={}", tw.idx);
    TTMyAdMixPtr tt = tw.list[size_t(tw.idx)];
    if (!tt->textures.empty() && tt->textures[0]) {
        eng::log::debug("orvkit: admix getTTDefault 1");
        if (done) done(tt, tt->textures[0]);
    } else if (!tt->urlImgs.empty()) {
        eng::log::debug("orvkit: admix getTTDefault url={}", tt->urlImgs[0]);
        // The pending load does not keep the advert alive, so a result for one that configDefault
        // has since replaced is dropped unless something else still holds it.
        std::weak_ptr<TTMyAdMix> weak = tt;
        AdsHost::current().loadImageTexture(
            tt->urlImgs[0], kFirstFrameW, kFirstFrameH, [weak, done](std::shared_ptr<eng::Sprite> sprite) {
                auto t = weak.lock();
                if (!t || !sprite) return;
                auto tex = std::make_shared<AdTexture>(AdTexture{kPlaceholderName, sprite});
                // The slots may already exist for all frames, so only slot 0 is replaced and the
                // others keep their textures.
                if (t->textures.empty())
                    t->textures.push_back(tex);
                else
                    t->textures[0] = tex;
                if (done) done(t, tex);
            });
    }
    // The list was checked to be non-empty above, so the divisor is not zero.
    tw.idx = (tw.idx + 1) % int(tw.list.size());
    if (type == AdmixType::Size6x5) prefs().setInt("admix_6x5_idx", tw.idx);
    return tt;
}

void AdmixHelper::onShowCmpNative() {
    eng::log::debug("orvkit: admix onShowCmpiOS");
    prefs().setInt("mem_show_CMP", 1);
}

void AdmixHelper::onCMPOK(const std::string& consent) {
    eng::log::debug("orvkit: admix onCMPOK={}", consent);
    eng::log::debug("orvkit: admix onCMPOK call set");
    if (AdmixService* s = AdmixService::current()) s->setConsent(consent);
}

}  // namespace orvex::sdk
