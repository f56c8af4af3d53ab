#include "sdk/promo/PromoTileRotation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/util/SdkUtil.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/promo/ImageLink.h"
#include "sdk/promo/PromoGame.h"

namespace orvex::sdk {
namespace {

void logStep(int code) {
    eng::log::debug("promo: showPromoGame {}", code);
}

}  // namespace

void PromoTileRotation::show(eng::SceneObject& tile) {
    tile.setActive(false);
    auto* promo = tile.get<PromoGame>();
    FIRhelper* fir = FIRhelper::Instance();
    if (!promo || !fir) return;
    logStep(0);
    const int64_t now = SdkUtil::systemCurrentMiliseconds();
    std::optional<PromoGameOb> game;
    if (timeShoPromogame <= 0) {
        logStep(10);
        if (PromoGameOb* g = fir->getGamePromo()) {
            logStep(100);
            game = *g;
            timeShoPromogame = now;
        }
    } else if (now - timeShoPromogame > kRotateMillis) {
        logStep(11);
        if (PromoGameOb* g = fir->nextGamePromo()) {
            logStep(110);
            game = *g;
            timeShoPromogame = now;
        } else {
            logStep(1100);
            game = gameProCurr;
        }
    } else {
        logStep(1101);
        game = gameProCurr;
    }
    if (!game) {
        logStep(1103);
        return;
    }
    ImageLink* images = ImageLink::current();
    std::shared_ptr<eng::Sprite> icon =
        images ? images->cachedSprite(game->getImg(0), kIconSize, kIconSize) : nullptr;
    if (!icon) {
        logStep(2);
        std::unique_ptr<PromoGameOb> cached = fir->getGameHasIcon();
        if (!cached) {
            logStep(20);
            gameProCurr = game;
            promo->intitGame(*game);
            promo->show(nullptr);
            return;
        }
        logStep(210);
        game = *cached;
        icon = images ? images->cachedSprite(game->getImg(0), kIconSize, kIconSize) : nullptr;
        logStep(icon ? 2110 : 2111);
    } else {
        logStep(211);
    }
    gameProCurr = game;
    promo->intitGame(*game);
    promo->show(icon);
}

}  // namespace orvex::sdk
