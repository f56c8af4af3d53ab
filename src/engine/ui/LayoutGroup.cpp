/*
 * Places child rects in a row, a column or a grid inside a parent rect. rebuild gathers the
 * children's sizes, the subclass's arrange turns these into corner positions within one block, and
 * rebuild then aligns that block as a whole and writes each child's rect. Coordinates run from the
 * bottom left with y up, so columns and grids count down from the block's height.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiRect.h"

namespace eng {
namespace {
/// 0, 0.5 or 1 along x and y (y up) for an alignment.
glm::vec2 alignFraction(ChildAlignment a) {
    // Relies on the enum's order, three to a row from the top: MiddleRight is 5, so x is 2 * 0.5 =
    // 1 and y is 1 - 1 * 0.5 = 0.5.
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}
}  // namespace

void LayoutGroup::describeLayout(Fields& f) {
    f("padding", padding);
    f("spacing", spacing);
    f("childAlignment", childAlignment);
    f("fitContent", fitContent);
}

void LayoutGroup::rebuild() {
    UiRect* self = object().get<UiRect>();
    if (!self) return;
    std::vector<UiRect*> kids;
    std::vector<glm::vec2> sizes, at;
    for (auto& ch : object().children()) {
        if (!ch->activeSelf()) continue;
        if (UiRect* r = ch->get<UiRect>()) {
            kids.push_back(r);
            // A child's size as the layout sees it: its sizeDelta (children of layouts
            // use point anchors).
            sizes.push_back(sizeFor(r->sizeDelta));
        }
    }
    if (Canvas* c = self->canvas()) c->layout();
    glm::vec2 area = self->localRect().size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
    glm::vec2 block = arrange(sizes, area, at);
    if (fitContent) {
        glm::vec2 need = block + glm::vec2(padding.x + padding.y, padding.z + padding.w);
        // Rows fit their width, columns and grids their height. The difference is added, so it can
        // also shrink: a height of 300 that needs 240 puts -60 on sizeDelta.y.
        bool horizontal = dynamic_cast<HorizontalLayout*>(this) != nullptr;
        if (horizontal)
            self->sizeDelta.x += need.x - self->localRect().size().x;
        else
            self->sizeDelta.y += need.y - self->localRect().size().y;
        if (Canvas* c = self->canvas()) c->layout();
        area = self->localRect().size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
        // arrange appends, so the first pass's positions have to go.
        at.clear();
        block = arrange(sizes, area, at);
    }
    // Place the block in the free area by the alignment.
    glm::vec2 f = alignFraction(childAlignment);
    // A block larger than the area gives a negative remainder: with UpperLeft, 150 high in 100
    // starts 50 below the padded bottom, so the top edges still meet.
    glm::vec2 origin = glm::vec2(padding.x, padding.w) + (area - block) * f;
    for (size_t i = 0; i < kids.size(); ++i) {
        UiRect* r = kids[i];
        r->anchorMin = r->anchorMax = glm::vec2(0);
        r->sizeDelta = sizes[i];
        r->anchoredPosition = origin + at[i] + sizes[i] * r->pivot;
    }
    if (Canvas* c = self->canvas()) c->layout();
}

glm::vec2 HorizontalLayout::arrange(const std::vector<glm::vec2>& sizes, glm::vec2,
                                    std::vector<glm::vec2>& at) {
    float x = 0, h = 0;
    for (auto& s : sizes)
        h = std::max(h, s.y);
    glm::vec2 f = alignFraction(childAlignment);
    for (auto& s : sizes) {
        at.push_back({x, (h - s.y) * f.y});
        x += s.x + spacing;
    }
    // Drops the gap after the last child: widths 100 and 50 with spacing 10 end at x = 170 and
    // return 160.
    return {sizes.empty() ? 0 : x - spacing, h};
}

glm::vec2 VerticalLayout::arrange(const std::vector<glm::vec2>& sizes, glm::vec2,
                                  std::vector<glm::vec2>& at) {
    float total = 0, w = 0;
    for (auto& s : sizes)
        total += s.y, w = std::max(w, s.x);
    if (!sizes.empty()) total += spacing * float(sizes.size() - 1);
    glm::vec2 f = alignFraction(childAlignment);
    float y = total;  // top to bottom
    for (auto& s : sizes) {
        // Steps down before storing, as positions are bottom corners: heights 30 and 20 with
        // spacing 10 total 60 and land at 30 and 0.
        y -= s.y;
        at.push_back({(w - s.x) * f.x, y});
        y -= spacing;
    }
    return {w, total};
}

void GridLayout::describe(Fields& f) {
    f("cellSize", cellSize);
    f("cellSpacing", cellSpacing);
    f("columns", columns);
    describeLayout(f);
}

glm::vec2 GridLayout::arrange(const std::vector<glm::vec2>& sizes, glm::vec2 area,
                              std::vector<glm::vec2>& at) {
    int n = int(sizes.size());
    // One gap is added to the width because n columns have n - 1 gaps: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3.
    int cols = columns > 0
                   ? columns
                   : std::max(1, int(std::floor((area.x + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    // No more columns than children, so that a short row is aligned by its real width; at least
    // one, as cols divides below.
    cols = std::max(1, std::min(cols, std::max(n, 1)));
    int rows = (n + cols - 1) / cols;
    glm::vec2 block(float(cols) * cellSize.x + float(cols - 1) * cellSpacing.x,
                    rows ? float(rows) * cellSize.y + float(rows - 1) * cellSpacing.y : 0);
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        at.push_back({float(cx) * (cellSize.x + cellSpacing.x),
                      block.y - float(cy + 1) * cellSize.y - float(cy) * cellSpacing.y});
    }
    return block;
}

}  // namespace eng
