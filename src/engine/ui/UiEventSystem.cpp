/*
 * Finds the UI object under a pointer and passes the event to the nearest handler at or above it.
 * dispatch keeps a record for each pointer id, so moves and the up go to the components chosen at
 * the down, even when the pointer has slid off them. A press that travels past dragThreshold
 * becomes a drag and may then change hands. Each raycast lays a canvas out before testing it, so
 * hits match current positions.
 */
#include "engine/ui/UiEventSystem.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace eng {
namespace {

UiEventSystem* g_current = nullptr;

UiPointerHandler* handlerOf(Component* c) {
    return c ? dynamic_cast<UiPointerHandler*>(c) : nullptr;
}

/// The first component at or above `obj` implementing the handler (and wanting drags).
Component* findHandler(SceneObject* obj, bool forDrag) {
    // A null obj skips the loop and gives null. For a drag that starts on a button, the button's
    // wantsDrag() is false, so the search climbs on to the scroll view around it.
    for (SceneObject* o = obj; o; o = o->parent())
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<UiPointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && (!forDrag || h->wantsDrag())) return c.get();
        }
    return nullptr;
}

/// Raycast targets of a subtree in drawing order, each with whether its clip contains p.
void collectTargets(SceneObject& obj, glm::vec2 p, bool clipOk, std::vector<UiGraphic*>& out) {
    if (!obj.activeInHierarchy()) return;
    // A group that lets raycasts through takes its whole subtree out, graphics on its own object
    // included.
    if (auto* g = obj.get<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    if (clipOk)
        for (auto& c : obj.components())
            if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->enabled() && g->raycastTarget) {
                UiRect* r = g->rect();
                if (r && r->containsScreen(p)) out.push_back(g);
            }
    // The clip binds the children only; the view's own graphic was tested above without it. Nested
    // clips can narrow the area but not widen it.
    bool childClip = clipOk;
    if (auto* sv = obj.get<ScrollView>(); sv && sv->enabled() && sv->clip)
        if (UiRect* r = obj.get<UiRect>()) childClip = clipOk && r->containsScreen(p);
    for (auto& ch : obj.children())
        collectTargets(*ch, p, childClip, out);
}

}  // namespace

UiEventSystem::UiEventSystem() {
    g_current = this;
}
UiEventSystem::~UiEventSystem() {
    // A system created later may have taken over g_current, and that one must stay.
    if (g_current == this) g_current = nullptr;
}
UiEventSystem* UiEventSystem::current() {
    return g_current;
}

SceneObject* UiEventSystem::raycast(glm::vec2 p) {
    auto canvases = Canvas::ordered();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->layout();
        std::vector<UiGraphic*> hits;
        collectTargets((*it)->object(), p, true, hits);
        // Later entries draw over earlier ones, so the last hit is the topmost.
        if (!hits.empty()) return &hits.back()->object();
    }
    return nullptr;
}

bool UiEventSystem::isPointerOverUi(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && (it->second.overUi || it->second.press);
}

void UiEventSystem::dispatch(const UiPointerEvent& in) {
    UiPointerEvent e = in;
    Pointer& p = pointers_[e.id];
    // Starting from the press point gives a down event a delta of zero instead of the jump from
    // the previous position.
    if (e.type == UiPointerEvent::Down) p.lastPos = e.screenPos;
    e.delta = e.screenPos - p.lastPos;
    p.lastPos = e.screenPos;
    if (e.type == UiPointerEvent::Down) p.pressPos = e.screenPos;
    e.pressPos = p.pressPos;

    SceneObject* hit = raycast(e.screenPos);
    p.overUi = hit != nullptr;
    Component* under = findHandler(hit, false);

    // Enter and exit follow what lies under the pointer.
    if (Component* old = p.hover.get(); old != under) {
        if (auto* h = handlerOf(old)) h->onPointerExit(e);
        p.hover = under;
        if (auto* h = handlerOf(under)) h->onPointerEnter(e);
    }

    switch (e.type) {
        case UiPointerEvent::Down:
            p.press = under;
            p.drag = findHandler(hit, true);
            p.dragging = false;
            if (auto* h = handlerOf(under)) h->onPointerDown(e);
            break;
        case UiPointerEvent::Move:
            // At a threshold of 10, a move to 8 px from the press does nothing; a move on to 12 px
            // sends onBeginDrag and onDrag in the same event. Its delta is just the last 4 px, so
            // the first 8 are not passed on.
            if (p.drag && !p.dragging && glm::distance(e.screenPos, p.pressPos) >= dragThreshold) {
                p.dragging = true;
                // A press that turns into someone else's drag (a button in a scrolling
                // list) is let go without a click.
                if (p.press.get() != p.drag.get()) {
                    if (auto* h = handlerOf(p.press.get())) h->onPointerUp(e);
                    p.press.reset();
                }
                if (auto* h = handlerOf(p.drag.get())) h->onBeginDrag(e);
            }
            if (p.dragging)
                if (auto* h = handlerOf(p.drag.get())) h->onDrag(e);
            break;
        case UiPointerEvent::Up: {
            Component* pressed = p.press.get();
            if (auto* h = handlerOf(pressed)) {
                h->onPointerUp(e);
                // A component that is both pressed and dragged keeps its press, so its own drag
                // has to be ruled out here.
                if (pressed == under && !(p.dragging && p.drag.get() == pressed)) h->onPointerClick(e);
            }
            if (p.dragging)
                if (auto* h = handlerOf(p.drag.get())) h->onEndDrag(e);
            p.press.reset();
            p.drag.reset();
            p.dragging = false;
            if (e.id != 0) {  // a finger leaves when it is lifted
                if (auto* h = handlerOf(p.hover.get())) h->onPointerExit(e);
                // p refers into pointers_, so nothing may use it after this erase.
                pointers_.erase(e.id);
            }
        } break;
    }
}

void UiEventSystem::dispatchWheel(glm::vec2 pos, float ticks) {
    SceneObject* hit = raycast(pos);
    for (SceneObject* o = hit; o; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->isActiveAndEnabled()) {
            // Only the nearest scroll view gets the ticks, even when its content is already at the
            // edge.
            sv->onScroll(ticks);
            return;
        }
}

}  // namespace eng
