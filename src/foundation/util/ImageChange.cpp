/*
 * Changes sprites and tints through the display bridge; these calls have no effect when no bridge
 * is installed or the object lacks the renderer or image concerned. The blink is a pair of methods
 * that schedule each other.
 */
#include "foundation/util/ImageChange.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "foundation/util/DisplayBridge.h"

namespace Drevak {

void ImageChange::describe(eng::Fields& f) {
    f("listSprite", listSprite);
}

void ImageChange::ChangeImage(int index) {
    DisplayBridge* ui = displayBridge();
    if (!ui || !ui->hasSpriteRenderer(object()) || listSprite.empty()) return;
    // With three sprites, 7 becomes 2 and -4 becomes 0. The list must not be empty here, or the
    // upper bound would be -1, below the lower one.
    index = std::clamp(index, 0, int(listSprite.size()) - 1);
    ui->setSprite(object(), listSprite[size_t(index)]);
    changeCallBack.raise(index);
}

void ImageChange::ChangeImageUI(int ind, bool navetiveSize) {
    DisplayBridge* ui = displayBridge();
    if (!ui || !ui->hasUiImage(object())) return;
    if (ind < 0 || size_t(ind) >= listSprite.size()) return;  // no such sprite: leave the image as it is
    const std::string& sprite = listSprite[size_t(ind)];
    if (sprite.empty()) {
        ui->setUiImageEnabled(object(), false);
        return;
    }
    ui->setUiImageEnabled(object(), true);
    ui->setUiImageSprite(object(), sprite, navetiveSize);
    changeCallBack.raise(ind);
}

void ImageChange::ChangeAll(int index, bool UI) {
    auto change = [&](ImageChange& c) { UI ? c.ChangeImageUI(index, false) : c.ChangeImage(index); };
    // Each component looks the index up in its own list and raises its own changeCallBack, so a
    // child with fewer sprites may show another one.
    change(*this);
    for (auto& child : object().children())
        if (ImageChange* c = child->get<ImageChange>()) change(*c);
}

void ImageChange::setColor(eng::SceneObject& obj, const eng::Color& color) {
    DisplayBridge* ui = displayBridge();
    if (ui && ui->hasSpriteRenderer(obj)) ui->setSpriteColor(obj, color);
}

void ImageChange::SetDefautColor() {
    SetColorAll(eng::Color{});
}

void ImageChange::SetColorAll(const eng::Color& color) {
    setColor(object(), color);
    for (auto& child : object().children())
        setColor(*child, color);
}

void ImageChange::FadeIn() {
    ChangeImage(1);
    // Each phase schedules the next, so the blink goes on until StopFade cancels the pending call.
    invoke("FadeOut", kFadePhase, [this] { FadeOut(); });
}

void ImageChange::FadeOut() {
    ChangeImage(0);
    invoke("FadeIn", kFadePhase, [this] { FadeIn(); });
}

}  // namespace Drevak
