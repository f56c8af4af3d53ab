#include "sdk/promo/PromoGame.h"

#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/promo/ImageLink.h"

namespace orvex::sdk {

void PromoGame::describe(eng::Fields& f) {
    f("uiBt", uiBt);
    f("uiImg", uiImg);
}

void PromoGame::intitGame(eng::UiButton* bt, eng::UiImage* img, const PromoGameOb& g) {
    uiBt = bt;
    uiImg = img;
    intitGame(g);
}

void PromoGame::intitGame(const PromoGameOb& g) {
    // A new binding starts its own cycle once its frames are in; the old one ends here.
    if (isani) stop(cycle_);
    isani = false;
    gameOb = g;
    idxImg = 0;
    ++loads_;
    if (uiBt) {
        uiBt->removeAllListeners();
        eng::Ref<PromoGame> self(this);
        uiBt->addListener([self] {
            FIRhelper* fir = FIRhelper::Instance();
            if (self && self->gameOb && fir) fir->onClickPromoGame(&*self->gameOb);
        });
    }
}

void PromoGame::setFrame(int i) {
    if (!uiImg || !gameOb || i < 0 || size_t(i) >= gameOb->ListTT.size() || !gameOb->ListTT[size_t(i)])
        return;
    uiImg->setSprite(gameOb->ListTT[size_t(i)]);
}

void PromoGame::show(std::shared_ptr<eng::Sprite> sprite) {
    if (!uiImg || !gameOb || gameOb->getImg(0).empty()) return;
    if (!sprite) {
        ImageLink* images = ImageLink::current();
        if (!images) return;
        eng::Ref<PromoGame> self(this);
        uint32_t binding = loads_;
        images->loadImageSprite(gameOb->getImg(0), kIconSize, kIconSize,
                                [self, binding](std::shared_ptr<eng::Sprite> s) {
                                    if (!self || self->loads_ != binding || !s || !self->gameOb) return;
                                    self->object().setActive(true);
                                    self->gameOb->ListTT = {s};
                                    self->setFrame(0);
                                    self->loadNextImgs();
                                });
        return;
    }
    uiImg->setSprite(sprite);
    gameOb->ListTT = {std::static_pointer_cast<eng::Sprite>(uiImg->sprite.ptr)};
    object().setActive(true);
    loadNextImgs();
}

void PromoGame::loadNextImgs() {
    isani = false;
    ImageLink* images = ImageLink::current();
    if (!gameOb || gameOb->listImgs.size() < 2 || !images) return;
    eng::Ref<PromoGame> self(this);
    uint32_t binding = loads_;
    for (size_t i = 1; i < gameOb->listImgs.size(); ++i) {
        gameOb->ListTT.emplace_back();
        images->loadImageSprite(gameOb->listImgs[i], kIconSize, kIconSize,
                                [self, binding, i](std::shared_ptr<eng::Sprite> s) {
                                    if (!self || self->loads_ != binding || !self->gameOb) return;
                                    auto& frames = self->gameOb->ListTT;
                                    if (i >= frames.size()) return;
                                    frames[i] = std::move(s);
                                    for (auto& f : frames)
                                        if (!f) return;
                                    if (self->isani) return;
                                    self->isani = true;
                                    self->idxImg = 0;
                                    self->cycle_ = self->start(self->aniGame());
                                });
    }
}

eng::Routine PromoGame::aniGame() {
    for (;;) {
        if (!gameOb || gameOb->ListTT.empty()) co_return;
        setFrame(idxImg);
        co_await eng::seconds(kFrameSeconds);
        ++idxImg;
        if (size_t(idxImg) >= gameOb->ListTT.size()) {
            co_await eng::seconds(kLastFrameExtra);
            idxImg = 0;
        }
    }
}

}  // namespace orvex::sdk
