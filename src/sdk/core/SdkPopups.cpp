#include "sdk/core/SdkPopups.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/PopupHost.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"

namespace orvex::sdk {
namespace {

void stretchOverParent(eng::SceneObject& o) {
    if (auto* r = o.get<eng::UiRect>()) r->stretch();
}

}  // namespace

// --- Splash ----------------------------------------------------------------------------

void SplashLoadingCtr::describe(eng::Fields& f) {
    f("imgFill", imgFill);
    f("txtFill", txtFill);
    f("bgiOS", bgiOS);
    f("logoAndroid", logoAndroid);
}

void SplashLoadingCtr::onCreate() {
    if (logoAndroid) logoAndroid->object().setActive(true);
}

void SplashLoadingCtr::onStart() {
    if (!logoAndroid || !bgiOS) return;
    auto* sprite = static_cast<eng::Sprite*>(logoAndroid->sprite.ptr.get());
    float w = sprite ? sprite->rect.z : 0, h = sprite ? sprite->rect.w : 0;
    int sw = eng::Screen::width(), sh = eng::Screen::height();
    float shortSide = float(std::min(sw, sh)), longSide = float(std::max(sw, sh));
    if (w > 0 && h > 0 && shortSide > 0 && longSide / shortSide < h / w) bgiOS->setActive(true);
}

void SplashLoadingCtr::showLoading(float time, int isWaitCondition, float minwait) {
    stretchOverParent(object());
    if (auto* sdk = SDKManager::Instance()) sdk->isAllowShowFirstOpen = false;
    isWaitConfig = isWaitCondition;
    minWait = std::max(minwait, kShortest);
    stateGetCf = 0;
    float T = isWaitCondition == 1 ? minWait : time;
    T = std::max(T, kShortest);
    toTimeWait = T;
    if (isWaitConfig == 1) {
        eng::Ref<SplashLoadingCtr> self(this);
        FIRhelper::CBGetconfig().add(this, [self] {
            if (self) self->onGetConfig();
        });
    }
    timeRun = 0;
    timestep1 = 0.6f * T;
    if (imgFill) imgFill->fillAmount = 0;
    if (txtFill) txtFill->text = "0%";
    kTime = 1;
    running_ = true;
}

float SplashLoadingCtr::fillAt(float run, float T) {
    if (run <= 0.6f * T) return run * 0.9f / 0.6f / T;
    return 0.9f + (run - 0.6f * T) * 0.1f / (0.4f * T);
}

void SplashLoadingCtr::onFrame() {
    if (!running_) return;
    if (stateGetCf == 1 && timeRun >= minWait) {
        stateGetCf = 2;
        kTime = 3;
    }
    timeRun += time().delta * kTime;
    float fill = fillAt(timeRun, toTimeWait);
    if (imgFill) imgFill->fillAmount = std::min(fill, 1.0f);
    if (txtFill) txtFill->text = std::to_string(std::min(int(fill * 100), 100)) + "%";
    if (timeRun >= toTimeWait) {
        running_ = false;
        if (txtFill) txtFill->text = "100%";
        if (auto* sdk = SDKManager::Instance()) {
            sdk->isAllowShowFirstOpen = true;
            sdk->onSplashFinishLoding();
        }
        PopupHost::current().hide(object());
        world().destroy(&object());
    }
}

// --- Update prompt ---------------------------------------------------------------------

void UpdateGameController::describe(eng::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtDes", txtDes);
    f("btClose", btClose);
    f("btUpdate", btUpdate);
}

void UpdateGameController::onCreate() {
    if (btUpdate) btUpdate->addListener([this] { onClickUpdate(); });
    if (btClose)
        if (auto* b = btClose->get<eng::UiButton>()) b->addListener([this] { onclickClose(); });
}

void UpdateGameController::showUpdate(int verup, int status, const std::string& gameid,
                                      const std::string& link, const std::string& title,
                                      const std::string& des) {
    if (verup <= 0) return;
    if (btClose) btClose->setActive(status != 2);
    if (eng::SceneObject* parent = object().parent()) PopupHost::current().show(*parent);
    PopupHost::current().show(object());
    if (title.size() > 3 && txtTitle) txtTitle->text = title;
    if (des.size() > 3 && txtDes) txtDes->text = des;
    statusUpdate = status;
    gameidUpdate = gameid;
    linkUpdate = link;
}

void UpdateGameController::onClickUpdate() {
    if (statusUpdate == 1) onclickClose();
    GameHelper* g = GameHelper::Instance();
    if (!g) return;
    if (linkUpdate.size() > 3)
        g->gotoLink(linkUpdate);
    else
        g->gotoStore(gameidUpdate);
}

void UpdateGameController::onclickClose() {
    PopupHost::current().hide(object());
    if (eng::SceneObject* parent = object().parent()) PopupHost::current().hide(*parent);
}

// --- No connection ---------------------------------------------------------------------

void PopupNoConnectionCtr::describe(eng::Fields& f) {
    f("title", title);
    f("msgtxt", msgtxt);
    f("btOk", btOk);
}

void PopupNoConnectionCtr::onCreate() {
    if (btOk) btOk->addListener([this] { PopupHost::current().hide(object()); });
}

void PopupNoConnectionCtr::show(const std::string& t, const std::string& msg) {
    stretchOverParent(object());
    if (title) title->text = t.size() < 6 ? kDefaultTitle : t;
    if (msgtxt) msgtxt->text = msg.size() < 6 ? kDefaultMessage : msg;
}

}  // namespace orvex::sdk
