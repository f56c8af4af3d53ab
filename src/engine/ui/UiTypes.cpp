/*
 * Draws the UI canvases and makes the UI component types known by name. registerUiTypes hooks
 * drawCanvases into the renderer; for each active canvas it runs the layout, builds a DrawContext
 * and walks the object tree with drawTree, which hands the shared DrawBatch to the graphics. SDL's
 * clip rectangle takes effect when the batch is flushed, not when a graphic is queued, so a flush
 * has to come before every change of clip.
 */
#include "engine/ui/UiTypes.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace eng {
namespace {

constexpr int kUiPassOrder = 100;

/// Draws a subtree in sibling order; scroll views clip their children.
void drawTree(SceneObject& obj, DrawContext& ctx, float alpha, SDL_Rect* clip) {
    if (!obj.activeInHierarchy()) return;
    // Group alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws its content
    // at 0.25. At 0 the whole subtree is skipped.
    if (auto* g = obj.get<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0) return;
    for (auto& c : obj.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->enabled()) g->drawUi(ctx, alpha);
    SDL_Rect inner;
    SDL_Rect* childClip = clip;
    auto* sv = obj.get<ScrollView>();
    UiRect* r = obj.get<UiRect>();
    if (sv && sv->enabled() && sv->clip && r) {
        PixelRect p = r->screenRect();
        SDL_Rect mine{int(p.x), int(p.y), int(std::ceil(p.w)), int(std::ceil(p.h))};
        if (clip)
            SDL_IntersectRect(clip, &mine, &inner);
        else
            inner = mine;
        // What is queued so far is drawn under the old clip.
        ctx.batch.flush(ctx.renderer.sdl(), false);
        SDL_RenderSetClipRect(ctx.renderer.sdl(), &inner);
        childClip = &inner;
    }
    for (auto& ch : obj.children())
        drawTree(*ch, ctx, alpha, childClip);
    // Only a node that set its own clip puts the old one back, after its children's queued
    // graphics have gone out under the inner clip. A null clip turns clipping off in SDL.
    if (childClip != clip) {
        ctx.batch.flush(ctx.renderer.sdl(), false);
        SDL_RenderSetClipRect(ctx.renderer.sdl(), clip);
    }
}

void drawCanvases(Renderer& r, DrawBatch& batch) {
    for (Canvas* c : Canvas::ordered()) {
        if (!c->isActiveAndEnabled()) continue;
        c->layout();
        float s = c->scaleFactor();
        Renderer::reportUiScale(s);
        UiBox root = c->rootRect();
        DrawContext ctx{r,
                        batch,
                        root.center(),
                        s,
                        PixelRect{0, 0, float(Screen::width()), float(Screen::height())},
                        glm::vec4(root.min, root.max),
                        r.engine().world().time().time};
        drawTree(c->object(), ctx, 1, nullptr);
        // Flushing per canvas keeps the order of Canvas::ordered: a later canvas lands on top of
        // this one.
        batch.flush(r.sdl(), false);
    }
}

}  // namespace

void registerUiTypes() {
    // Type registration may be called again, but a second pass would draw every canvas twice.
    static bool passAdded = false;
    if (!passAdded) Renderer::addPass(kUiPassOrder, drawCanvases);
    passAdded = true;
    Registry::add<UiRect>("UiRect");
    Registry::add<Canvas>("Canvas");
    Registry::add<CanvasGroup>("CanvasGroup");
    Registry::add<SafeArea>("SafeArea");
    Registry::add<UiImage>("UiImage");
    Registry::add<UiText>("UiText");
    Registry::add<UiButton>("UiButton");
    Registry::add<HorizontalLayout>("HorizontalLayout");
    Registry::add<VerticalLayout>("VerticalLayout");
    Registry::add<GridLayout>("GridLayout");
    Registry::add<ScrollView>("ScrollView");
}

UiEventSystem& installUi(Engine& engine) {
    return engine.addService<UiEventSystem>();
}

}  // namespace eng
