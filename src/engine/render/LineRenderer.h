#pragma once
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/scene/Fields.h"

namespace eng {

/// Emits a strip of quads along points, `widths` and `colors` going from the first
/// point to the last. Joins are mitred (capped at twice the width).
void drawStrip(DrawContext& ctx, const std::vector<glm::vec2>& pts, float width0, float width1, Color c0,
               Color c1, SortKey key, bool loop = false);

/// A polyline: laser beams, threads, rails. Points are world positions, or local to
/// the object when `useWorldSpace` is off.
class LineRenderer final : public Drawable {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;  ///< units
    Color startColor, endColor;                ///< a gradient from first point to last
    bool useWorldSpace = true;
    bool loop = false;

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int n) { positions.resize(size_t(std::max(n, 0))); }
    void setPosition(int i, glm::vec3 p) {
        if (i >= 0 && i < int(positions.size())) positions[size_t(i)] = p;
    }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }

private:
    std::vector<glm::vec2> scratch_;
};

/// A ribbon left behind by a moving object, fading over `time` seconds of game time.
class TrailRenderer final : public Drawable {
public:
    float time = 0.5f;  ///< seconds a point stays
    float startWidth = 0.3f, endWidth = 0;
    Color startColor, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  ///< units between recorded points
    bool emitting = true;

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;
    void clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    struct Point {
        glm::vec2 pos;
        double born;
    };
    std::vector<Point> points_;
    std::vector<glm::vec2> scratch_;
};

}  // namespace eng
