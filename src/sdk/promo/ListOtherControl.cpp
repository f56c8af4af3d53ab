#include "sdk/promo/ListOtherControl.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "foundation/util/AppState.h"
#include "platform/OpenUrl.h"
#include "sdk/device/GameHelper.h"
#include "sdk/promo/ImageLink.h"

namespace orvex::sdk {
namespace {

struct ListOtherState : eng::Service {
    eng::Ref<ListOtherControl> instance;
};

}  // namespace

ListOtherControl* ListOtherControl::Instance() {
    return Drevak::appState<ListOtherState>().instance.get();
}

void ListOtherControl::describe(eng::Fields& f) {
    f("container", container);
    f("itemTemplate", itemTemplate);
    f("wItem", wItem);
}

void ListOtherControl::onCreate() {
    Drevak::appState<ListOtherState>().instance = this;
}

void ListOtherControl::onDestroy() {
    auto& s = Drevak::appState<ListOtherState>();
    if (s.instance.get() == this) s.instance.reset();
}

void ListOtherControl::show(const std::vector<OtherGameModel>& list) {
    object().setActive(true);
    listOther = list;
    if (wWindow < 0)
        if (eng::SceneObject* parent = object().parent())
            if (auto* r = parent->get<eng::UiRect>()) wWindow = r->rect().size().x;
    if (!container) return;
    size_t count = listOther.size();
    float x = count <= kCentredItems ? kRowCentre - wItem * float(count) / 2 : 0;
    std::vector<eng::SceneObject*> children;
    for (auto& c : container->children())
        children.push_back(c.get());
    items_.clear();
    for (size_t i = 0; i < count; ++i) {
        eng::SceneObject* o = i < children.size() ? children[i] : nullptr;
        if (!o && itemTemplate) o = world().instantiate(*itemTemplate, container.get());
        if (!o) break;
        o->setActive(true);
        if (auto* r = o->get<eng::UiRect>()) r->anchoredPosition.x = x + wItem * (float(i) + 0.5f);
        if (auto* item = o->get<ItemOtherGameControl>()) {
            item->initui(listOther[i]);
            items_.emplace_back(item);
        }
    }
    for (size_t i = count; i < children.size(); ++i)
        world().destroy(children[i]);
    if (auto* r = container->get<eng::UiRect>()) r->sizeDelta.x = std::max(wItem * float(count), wWindow);
}

void ListOtherControl::hidden() {
    object().setActive(false);
}

void ListOtherControl::updateList() {
    for (size_t i = 0; i < items_.size() && i < listOther.size(); ++i)
        if (items_[i]) items_[i]->initui(listOther[i]);
}

void ItemOtherGameControl::describe(eng::Fields& f) {
    f("avdefault", avdefault);
    f("txtName", txtName);
    f("imgAvatar", imgAvatar);
    f("btOpen", btOpen);
}

void ItemOtherGameControl::onCreate() {
    if (!btOpen) return;
    eng::Ref<ItemOtherGameControl> self(this);
    btOpen->addListener([self] {
        if (!self || self->data.link.empty()) return;
        if (GameHelper* g = GameHelper::Instance())
            g->gotoLink(self->data.link);
        else
            plat::openUrl(self->data.link);
    });
}

void ItemOtherGameControl::initui(const OtherGameModel& game) {
    data = game;
    ++loads_;
    if (txtName) txtName->text = data.name;
    if (imgAvatar) imgAvatar->setSprite(std::static_pointer_cast<eng::Sprite>(avdefault.ptr));
    ImageLink* images = ImageLink::current();
    if (!images || data.avatar.empty() || !imgAvatar) return;
    eng::Ref<ItemOtherGameControl> self(this);
    uint32_t binding = loads_;
    images->loadImageSprite(data.avatar, kAvatarSize, kAvatarSize,
                            [self, binding](std::shared_ptr<eng::Sprite> s) {
                                if (!self || self->loads_ != binding || !s || !self->imgAvatar) return;
                                self->imgAvatar->setSprite(std::move(s));
                            });
}

}  // namespace orvex::sdk
