/*
 * Runs one billboard in the scene: its ad surfaces, the house advert that fills them while no ad
 * is served, the tap on it, and its movement after a target. onEnable collects the placements once
 * and asks for the house advert a second later. Placement events and house adverts lead to
 * showAds. When the advert's frames are complete, animate cycles them over the surfaces. House
 * advert data is shared between billboards, while the surface list and the frame index belong to
 * each one.
 */
#include "ads/billboards/AdMixObject.h"

#include <cmath>

#include "ads/billboards/BillboardCollider.h"
#include "ads/mediation/AdsHost.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace orvex::sdk {
namespace {
constexpr float kFrameSeconds = 0.1f;
constexpr float kCyclePause = 3.5f;   ///< extra seconds on the first frame of each cycle
constexpr float kFollowSpeed = 7.5f;  ///< world units per second
constexpr float kTapSlop = 10;        ///< pixels a tap may move
constexpr float kNoTouch = -1000000;
constexpr int kFrameSize = 100;

// The name is the mark that a texture may be replaced. A main texture with any other name is left
// alone by the house advert and its frames.
bool isPlaceholder(const AdTexturePtr& t) {
    return t && t->name == AdmixHelper::kPlaceholderName;
}

void setRenderer(eng::SceneObject* o, bool on) {
    if (!o) return;
    if (auto* r = o->get<eng::SpriteRenderer>()) r->setEnabled(on);
}
}  // namespace

void AdMixObject::describe(eng::Fields& f) {
    f("adType", adType);
    f("listObBoard", listObBoard);
    f("listHandTouchs", listHandTouchs);
    f("disableObj", disableObj);
}

AdMixInfo* AdMixObject::infoOf(AdmixPlacement& p) {
    for (auto& i : listAdInfo)
        if (i.mesh.get() == &p) return &i;
    return nullptr;
}

void AdMixObject::initAds(AdTexturePtr tex) {
    // Collecting and subscribing happen once, as onEnable calls this each time and repeated
    // subscriptions would run the handlers several times per event. Later calls just apply the
    // texture, if there is one.
    if (!initialized_) {
        initialized_ = true;
        isgetAllImg = isFollowY = false;
        std::vector<AdmixPlacement*> found;
        object().getAllInChildren(found, true);
        listAdInfo.clear();
        // The handlers keep a Ref, not a plain pointer, because a placement may send an event
        // after this object is gone.
        eng::Ref<AdMixObject> self(this);
        for (AdmixPlacement* p : found) {
            listAdInfo.push_back(AdMixInfo{p});
            using E = AdmixPlacement::Event;
            p->subscribe(E::LoadSuccess, [self](AdmixPlacement& pl) {
                AdMixObject* o = self.get();
                if (!o) return;
                eng::log::debug("orvkit: admix onLoadOk={}", pl.placementId);
                o->isAdLoaded = true;
                if (AdMixInfo* i = o->infoOf(pl)) i->isAdLoaded = true;
                o->showAds();
            });
            p->subscribe(E::LoadFail, [self](AdmixPlacement& pl) {
                AdMixObject* o = self.get();
                if (!o) return;
                eng::log::debug("orvkit: admix onLoadFail={}", pl.placementId);
                if (o->isLoaded()) o->showAds();  // a failure never hides
            });
            p->subscribe(E::Shown, [self](AdmixPlacement& pl) {
                eng::log::debug("orvkit: admix onShowLite={}", pl.placementId);
                if (AdMixObject* o = self.get()) o->showAds();
            });
            p->subscribe(E::GazeStart, [](AdmixPlacement& pl) {
                eng::log::debug("orvkit: admix onStartLite={}", pl.placementId);
            });
            p->subscribe(E::GazeEnd, [](AdmixPlacement& pl) {
                eng::log::debug("orvkit: admix onEndLite={}", pl.placementId);
            });
            p->subscribe(E::Hidden, [](AdmixPlacement& pl) {
                eng::log::debug("orvkit: admix onHideLite={}", pl.placementId);
            });
        }
        hideAds();
    }
    if (!tex) return;
    for (auto& i : listAdInfo)
        if (AdmixPlacement* p = i.mesh.get()) {
            p->setFallbackTexture(tex);
            if (p->hasMainTexture) p->setMainTexture(tex);
        }
}

void AdMixObject::showAds() {
    // disableObj keeps the boards from being switched on, but the renderers of the surfaces and
    // their parents come on regardless.
    if (!disableObj)
        for (auto& b : listObBoard)
            if (auto* o = b.get()) o->setActive(true);
    for (auto& i : listAdInfo)
        if (AdmixPlacement* p = i.mesh.get()) {
            setRenderer(&p->object(), true);
            setRenderer(p->object().parent(), true);
        }
}

void AdMixObject::hideAds() {
    for (auto& i : listAdInfo)
        if (AdmixPlacement* p = i.mesh.get()) {
            setRenderer(&p->object(), false);
            setRenderer(p->object().parent(), false);
        }
    for (auto& b : listObBoard)
        if (auto* o = b.get()) o->setActive(false);
}

// Recomputes isAdLoaded from the surfaces instead of just reading it. The true that onEnable
// forces when cf_admix_alshow is 1 therefore lasts until the next call, made by a LoadFail event
// or another enable.
bool AdMixObject::isLoaded() {
    isAdLoaded = false;
    for (auto& i : listAdInfo)
        if (i.isAdLoaded) isAdLoaded = true;
    return isAdLoaded;
}

void AdMixObject::setFollowY(bool isfl, float yTaget) {
    isFollowY = isfl;
    if (eng::SceneObject* t = target.get()) {
        // A height of -10000 or lower stands for the target's current height. Without a target the
        // heights keep their old values and just the flag changes.
        if (yTaget <= -10000) yTaget = t->position().y;
        yTagetOrigin = preYtaget = yTaget;
    }
}

void AdMixObject::onEnable() {
    initAds(nullptr);
    isLoaded();
    if (AdmixHelper::cf_admix_alshow == 1) {
        isAdLoaded = true;
        showAds();
    } else if (isAdLoaded) {
        showAds();
    } else {
        hideAds();
    }
    // Removes a call still pending from an earlier enable, so switching off and on within a second
    // does not ask twice.
    cancelInvoke("setTextDefault");
    invoke("setTextDefault", 1, [this] { setTextDefault(); });
    // A billboard handed out again whose house advert is complete animates again.
    animating_ = false;
    if (isgetAllImg) onAllFramesLoaded();
    eng::log::debug("orvkit: admix enable isAdLoaded={}", isAdLoaded);
}

void AdMixObject::onDestroy() {
    listAdInfo.clear();
}

void AdMixObject::setTextDefault() {
    AdmixHelper* h = AdmixHelper::Instance;
    if (!h) return;
    eng::Ref<AdMixObject> self(this);
    for (size_t k = 0; k < listAdInfo.size(); ++k) {
        if (listAdInfo[k].isLoadDefault) continue;
        // The surface is passed as an index, which onHouseAdvert checks against the list, since
        // the answer may come after the list has been cleared.
        auto tt = h->getTTDefault(AdmixType(adType), [self, k](TTMyAdMixPtr t, AdTexturePtr tex) {
            if (AdMixObject* o = self.get()) o->onHouseAdvert(k, std::move(t), std::move(tex));
        });
        obTTDefault = tt;
    }
}

void AdMixObject::onHouseAdvert(size_t surface, TTMyAdMixPtr tt, AdTexturePtr tex) {
    showAds();
    if (surface < listAdInfo.size())
        if (AdmixPlacement* p = listAdInfo[surface].mesh.get()) {
            p->setFallbackTexture(tex);
            if (p->hasMainTexture) {
                // Set only for a surface with a main texture; the others are asked for again at
                // the next enable. The fallback texture is set either way.
                listAdInfo[surface].isLoadDefault = true;
                if (isPlaceholder(p->mainTexture)) p->setMainTexture(tex);
            }
        }
    if (tt && tt->urlImgs.size() >= 2) requestFrames(tt);
}

void AdMixObject::requestFrames(const TTMyAdMixPtr& tt) {
    // The frames belong to the house advert: asked for once, shared by every billboard.
    if (tt->allFramesLoaded()) {
        onAllFramesLoaded();
        return;
    }
    // Joining the waiting list comes before the framesRequested check, so a billboard that arrives
    // while the images are loading is told as well.
    tt->waiting.emplace_back(this);
    if (tt->framesRequested) return;
    tt->framesRequested = true;
    tt->textures.resize(tt->urlImgs.size());
    // A weak pointer, so that pending image loads do not keep the advert alive.
    std::weak_ptr<TTMyAdMix> weak = tt;
    // Image 0 is not requested here. The textures list already has its full size, so images may
    // arrive in any order, each going to its own index.
    for (size_t m = 1; m < tt->urlImgs.size(); ++m) {
        AdsHost::current().loadImageTexture(
            tt->urlImgs[m], kFrameSize, kFrameSize, [weak, m](std::shared_ptr<eng::Sprite> sprite) {
                auto t = weak.lock();
                if (!t || !sprite || m >= t->textures.size()) return;
                // Frames carry the placeholder name so that the next frame, or a served ad, passes
                // the isPlaceholder test when it replaces them.
                t->textures[m] =
                    std::make_shared<AdTexture>(AdTexture{AdmixHelper::kPlaceholderName, sprite});
                if (!t->allFramesLoaded()) return;
                // The list is moved out first, so the loop walks a copy that later additions
                // cannot change.
                auto waiting = std::move(t->waiting);
                t->waiting.clear();
                for (auto& w : waiting)
                    if (AdMixObject* o = w.get()) o->onAllFramesLoaded();
            });
    }
}

void AdMixObject::onAllFramesLoaded() {
    // Kept even when the billboard is inactive: onEnable reads it and starts the animation then.
    // animating_ prevents a second loop, which would advance idxAniDf twice per step.
    isgetAllImg = true;
    if (animating_ || !object().activeInHierarchy()) return;
    animating_ = true;
    start(animate());
}

// With 4 textures, starting from index 0, the order is 1, 2, 3, 0 at 0.1 s steps. The pause
// follows frame 0, which therefore stays for 3.6 s, and a cycle takes 3.9 s. A missing frame
// leaves the previous picture in place.
eng::Routine AdMixObject::animate() {
    for (;;) {
        co_await eng::seconds(kFrameSeconds);
        TTMyAdMixPtr tt = obTTDefault;
        // Goes back to the wait at the top, so a missing advert is looked for every 0.1 s without
        // spinning.
        if (!tt || tt->textures.empty()) continue;
        bool endOfCycle = false;
        if (++idxAniDf >= int(tt->textures.size())) {
            idxAniDf = 0;
            endOfCycle = true;
        }
        if (AdTexturePtr frame = tt->textures[size_t(idxAniDf)]) {
            for (auto& i : listAdInfo)
                if (AdmixPlacement* p = i.mesh.get()) {
                    p->setFallbackTexture(frame);
                    if (p->hasMainTexture) {
                        i.isLoadDefault = true;
                        if (isPlaceholder(p->mainTexture)) p->setMainTexture(frame);
                    }
                }
        }
        if (endOfCycle) co_await eng::seconds(kCyclePause);
    }
}

std::string AdMixObject::hitName(glm::vec2 screen) const {
    eng::Camera2D* cam = eng::Camera2D::main();
    if (!cam) return {};
    BillboardCollider* hit = BillboardCollider::raycast(world(), cam->screenPointToRay(screen));
    return hit ? hit->name() : std::string();
}

void AdMixObject::tapping() {
    eng::Engine* engine = eng::Engine::current();
    eng::Input* input = engine ? engine->service<eng::Input>() : nullptr;
    if (!input) return;
    bool down = false, up = false;
    glm::vec2 at{0};
    // The first touch takes precedence; the mouse is read when there is none.
    if (const eng::Touch* t = input->touch(0)) {
        down = t->phase == eng::Touch::Phase::Began;
        up = t->phase == eng::Touch::Phase::Ended;
        at = t->position;
    } else {
        down = input->mouseDown();
        up = input->mouseUp();
        at = input->mousePosition();
    }
    // Only the first entry of listHandTouchs counts, and its name needs only to be contained in
    // the hit collider's name. A urlStore of 5 characters or fewer makes the billboard untappable.
    auto tapsCount = [&](std::string& name) {
        if (!eng::Camera2D::main() || listHandTouchs.empty() || !obTTDefault ||
            obTTDefault->urlStore.size() <= 5)
            return false;
        eng::SceneObject* first = listHandTouchs.front().get();
        if (!first) return false;
        name = hitName(at);
        return !name.empty() && name.find(first->name()) != std::string::npos;
    };
    std::string name;
    if (down) {
        // Every press starts from the no-touch mark, so a press beside the billboard followed by a
        // release on it opens nothing.
        postouch = {kNoTouch, 0, 0};
        if (tapsCount(name)) {
            eng::log::debug("Hit: down name={}", name);
            postouch = {at.x, at.y, 0};
        }
    }
    if (up && postouch.x != kNoTouch) {
        if (tapsCount(name)) {
            eng::log::debug("Hit: up name={}", name);
            // The limit is exclusive. From a press at (100, 200), a release at (106, 207) is about
            // 9.2 pixels away and opens the link; one at (106, 208) is exactly 10 away and does
            // not.
            if (glm::length(at - glm::vec2(postouch)) < kTapSlop) {
                const std::string& link = obTTDefault->urlStore;
                if (link.find("http") != std::string::npos)
                    AdsHost::current().gotoLink(link);
                else
                    AdsHost::current().gotoStore(link);
            }
        }
        postouch = {kNoTouch, 0, 0};
    }
}

void AdMixObject::onFrame() {
    if (eng::SceneObject* t = target.get()) {
        float ty = t->position().y;
        // Within 3 units of the starting height the target's movement is ignored. Beyond that it
        // is added up from the last counted height: with origin 0, a target at 2 adds nothing, and
        // at 4 it adds the full 4.
        if (isFollowY && std::abs(ty - yTagetOrigin) > 3) {
            yWillSet += ty - preYtaget;
            preYtaget = ty;
        }
        if (isFollowY && std::abs(yWillSet) > 0.1f) {
            float step = kFollowSpeed * time().delta;
            // Limits the move to one frame's step without overshooting. At a delta of 0.02 s the
            // step is 0.15, so a remaining 4 moves by 0.15 and a remaining 0.12 is moved whole.
            // The sign of yWillSet gives the direction.
            float dy = std::abs(yWillSet) <= step ? yWillSet : std::copysign(step, yWillSet);
            yWillSet -= dy;
            object().translate({0, dy, 0});
        }
        // Facing a target on the billboard's own height: the game's 2D camera looks along
        // +z, so the facing is kept as the direction only.
        glm::vec3 p = object().position();
        glm::vec3 look{t->position().x - p.x, 0, t->position().z - p.z};
        // A target straight above or below gives a zero vector that cannot be normalised; the last
        // facing is then kept.
        if (glm::length(look) > 1e-4f) forward = glm::normalize(look);
    }
    // Outside the target block, so a billboard that follows nothing can still be tapped.
    tapping();
}

}  // namespace orvex::sdk
