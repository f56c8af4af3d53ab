/*
 * Asks the advertising service for a picture the first time the placement is enabled, and turns
 * the answer into a redraw and events for the subscribers. Each change of picture ends in refresh,
 * which picks what the renderer draws.
 */
#include "ads/billboards/AdmixPlacement.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace orvex::sdk {

void AdmixPlacement::describe(eng::Fields& f) {
    f("placementId", placementId);
    f("hasMainTexture", hasMainTexture);
}

void AdmixPlacement::subscribe(Event e, Handler h) {
    handlers_.emplace_back(e, std::move(h));
}

void AdmixPlacement::raise(Event e) {
    // Iterates over a copy, because a handler may subscribe another one and reallocate the vector.
    auto handlers = handlers_;
    for (auto& [ev, h] : handlers)
        if (ev == e) h(*this);
}

void AdmixPlacement::refresh() {
    // With no picture at all, the renderer keeps the sprite it has.
    auto* r = object().get<eng::SpriteRenderer>();
    if (!r) return;
    if (ad_)
        r->setSprite(ad_);
    else if (mainTexture && mainTexture->sprite)
        r->setSprite(mainTexture->sprite);
    else if (fallbackTexture && fallbackTexture->sprite)
        r->setSprite(fallbackTexture->sprite);
}

void AdmixPlacement::setFallbackTexture(AdTexturePtr t) {
    fallbackTexture = std::move(t);
    refresh();
}

void AdmixPlacement::setMainTexture(AdTexturePtr t) {
    if (!hasMainTexture) return;
    mainTexture = std::move(t);
    refresh();
}

void AdmixPlacement::onEnable() {
    refresh();
    if (requested_) return;
    // Set before the request, so disabling and enabling the billboard again, as pooling does,
    // sends no second one.
    requested_ = true;
    eng::Ref<AdmixPlacement> self(this);
    if (AdmixService* s = AdmixService::current())
        s->request(placementId, [self](std::shared_ptr<eng::Sprite> advert) {
            AdmixPlacement* p = self.get();
            if (!p) return;
            if (!advert) {
                p->reportLoadFailed();
                return;
            }
            p->reportLoaded(std::move(advert));
            p->reportShown();
        });
}

void AdmixPlacement::reportLoaded(std::shared_ptr<eng::Sprite> advert) {
    // Stored before the event is raised, so handlers already see adLoaded() as true.
    ad_ = std::move(advert);
    refresh();
    raise(Event::LoadSuccess);
}

void AdmixPlacement::reportLoadFailed() {
    raise(Event::LoadFail);
}

void AdmixPlacement::reportShown() {
    raise(Event::Shown);
}

void AdmixPlacement::reportHidden() {
    raise(Event::Hidden);
}

}  // namespace orvex::sdk
