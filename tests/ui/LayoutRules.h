#pragma once
// Layout rules every screen keeps at every size: each button a player can press lies
// wholly on screen, and no two of them cover each other, so a tap always lands on the
// button that is seen. A button in a scrolling list counts only as far as its list shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace ui_test {

inline std::string buttonPath(const eng::SceneObject& o) {
    std::string p = o.name();
    for (const eng::SceneObject* q = o.parent(); q; q = q->parent())
        p = q->name() + "/" + p;
    return p;
}

inline std::string show(const eng::PixelRect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) +
           "x" + std::to_string(int(r.h)) + ")";
}

/// The part of `r` that the scrolling lists holding `o` show.
inline eng::PixelRect seen(const eng::SceneObject& o, eng::PixelRect r) {
    for (const eng::SceneObject* q = o.parent(); q; q = q->parent()) {
        const eng::UiRect* view = q->get<eng::ScrollView>() ? q->get<eng::UiRect>() : nullptr;
        if (!view) continue;
        eng::PixelRect v = view->screenRect();
        float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
        float x1 = std::min(r.x + r.w, v.x + v.w), y1 = std::min(r.y + r.h, v.y + v.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return r;
}

inline bool within(const eng::SceneObject& o, const eng::SceneObject& ancestor) {
    for (const eng::SceneObject* q = &o; q; q = q->parent())
        if (q == &ancestor) return true;
    return false;
}

/// Checks the buttons shown under `root` on a `w` x `h` screen.
inline void expectButtonsOnScreenAndApart(const eng::SceneObject& root, int w, int h) {
    std::vector<eng::UiButton*> all;
    root.getAllInChildren(all);
    std::vector<std::pair<const eng::SceneObject*, eng::PixelRect>> shown;
    for (eng::UiButton* b : all) {
        const eng::UiRect* r = b->object().get<eng::UiRect>();
        if (!r || !b->object().activeInHierarchy()) continue;
        eng::PixelRect px = seen(b->object(), r->screenRect());
        if (px.w <= 0 || px.h <= 0) continue;
        shown.emplace_back(&b->object(), px);
    }
    const float slack = 1;  // a pixel of rounding
    for (size_t i = 0; i < shown.size(); ++i) {
        auto [a, ra] = shown[i];
        EXPECT_TRUE(ra.x >= -slack && ra.y >= -slack && ra.x + ra.w <= w + slack && ra.y + ra.h <= h + slack)
            << buttonPath(*a) << " " << show(ra) << " reaches off the " << w << "x" << h << " screen";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            auto [b, rb] = shown[j];
            if (within(*a, *b) || within(*b, *a)) continue;
            float ox = std::min(ra.x + ra.w, rb.x + rb.w) - std::max(ra.x, rb.x);
            float oy = std::min(ra.y + ra.h, rb.y + rb.h) - std::max(ra.y, rb.y);
            EXPECT_FALSE(ox > slack && oy > slack)
                << buttonPath(*a) << " " << show(ra) << " and " << buttonPath(*b) << " " << show(rb)
                << " overlap at " << w << "x" << h;
        }
    }
}

/// The line of every title shown under `root` lies below `banner` (a banner at the top of
/// the screen), so that no advert hides what a popup is.
inline void expectTitlesBelow(const eng::SceneObject& root, const eng::SceneObject& banner, int w, int h) {
    const eng::PixelRect bn = banner.get<eng::UiRect>()->screenRect();
    std::vector<eng::UiText*> texts;
    root.getAllInChildren(texts);
    for (eng::UiText* t : texts) {
        if (t->object().name() != "Title" || !t->object().activeInHierarchy()) continue;
        const eng::UiRect* r = t->object().get<eng::UiRect>();
        eng::PixelRect px = r->screenRect();
        glm::vec2 units = r->rect().size();
        float pxPerUnit = units.y > 0 ? px.h / units.y : 1;
        float line = t->fittedSize(units, pxPerUnit) * pxPerUnit;
        float top = px.y + px.h / 2 - line / 2;
        EXPECT_GE(top, bn.y + bn.h) << buttonPath(t->object()) << " \"" << t->text
                                    << "\" runs under the banner at " << w << "x" << h;
    }
}

}  // namespace ui_test
