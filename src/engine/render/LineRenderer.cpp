/*
 * Draws polylines and motion trails as one mesh each. Both renderers gather their points as flat
 * world positions in a scratch vector, first point at the start width and colour, and pass them to
 * drawStrip, which widens them into quads in screen space. A line takes its points from its
 * fields; a trail records them in onLateFrame, oldest first, and reverses them when it is
 * collected.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace eng {

void drawStrip(DrawContext& ctx, const std::vector<glm::vec2>& pts, float w0, float w1, Color c0, Color c1,
               SortKey key, bool loop) {
    size_t n = pts.size();
    if (n < 2) return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    // The full width is enough margin: half the width times the largest mitre scale, 2, is the
    // farthest a corner can lie from its point.
    float pad = std::max(w0, w1);
    if (!ctx.visible(lo - pad, hi + pad)) return;
    glm::vec4 uv;
    SDL_Texture* tex = ctx.renderer.white(uv);
    // Each vertex samples the middle of the white area, so the colour comes from the vertices
    // alone.
    glm::vec2 wuv((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(n * 2 + 2);
    auto seg = [&](size_t i) {  // direction of the segment from point i
        size_t j = (i + 1) % n;
        glm::vec2 d = pts[j] - pts[i];
        float l = glm::length(d);
        // Coincident points have no direction; a fixed one avoids dividing by zero.
        return l > 1e-6f ? d / l : glm::vec2(1, 0);
    };
    // A loop visits its first point again at the end, with t = 1, to close the strip. As n is at
    // least 2, count - 1 is never zero.
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        float t = float(k) / float(count - 1);
        // An open strip has no segment before its first point or after its last, so each end uses
        // its one neighbour and is cut square. In a loop the indices wrap round.
        glm::vec2 dIn = (k == 0 && !loop) ? seg(0) : seg((i + n - 1) % n);
        glm::vec2 dOut = (k == count - 1 && !loop) ? dIn : seg(i);
        glm::vec2 nIn(-dIn.y, dIn.x), nOut(-dOut.y, dOut.x);
        glm::vec2 m = nIn + nOut;
        float ml = glm::length(m);
        // When the strip doubles back the two normals cancel out, and the outgoing one stands in
        // for their average.
        m = ml > 1e-4f ? m / ml : nOut;
        // At a right-angled corner the dot product is about 0.707, so the offset grows to 1.414
        // times the half width and the edges stay parallel to their segments.
        float scale = 1.0f / std::max(glm::dot(m, nOut), 0.5f);  // mitre, capped at twice
        float half = glm::mix(w0, w1, t) * 0.5f * scale;
        Color c{glm::mix(c0.r, c1.r, t), glm::mix(c0.g, c1.g, t), glm::mix(c0.b, c1.b, t),
                glm::mix(c0.a, c1.a, t)};
        uint8_t r = colorByte(c.r), g = colorByte(c.g), b = colorByte(c.b), a = colorByte(c.a);
        v.push_back({ctx.toScreen(pts[i] + m * half), r, g, b, a, wuv});
        v.push_back({ctx.toScreen(pts[i] - m * half), r, g, b, a, wuv});
        if (k > 0) {
            // The last four vertices are the previous pair (0, 1) and this pair (2, 3); two
            // triangles join them.
            int base = int(v.size()) - 4;
            for (int q : {0, 1, 3, 0, 3, 2})
                idx.push_back(base + q);
        }
    }
    ctx.batch.mesh(tex, v.data(), v.size(), idx.data(), idx.size(), key);
}

void LineRenderer::describe(Fields& f) {
    f("positions", positions);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("useWorldSpace", useWorldSpace);
    f("loop", loop);
    describeDrawable(f);
}

void LineRenderer::collect(DrawContext& ctx) {
    if (positions.size() < 2) return;
    scratch_.clear();
    // World points go through the identity map; local ones follow the object's drawn pose. Their z
    // is dropped either way.
    Affine2 pose = useWorldSpace ? Affine2{} : drawPose(object());
    for (auto& p : positions)
        scratch_.push_back(pose(glm::vec2(p)));
    drawStrip(ctx, scratch_, startWidth, endWidth, startColor, endColor, sortKey(), loop);
}

void TrailRenderer::describe(Fields& f) {
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
    describeDrawable(f);
}

void TrailRenderer::onEnable() {
    Drawable::onEnable();
    // Points left from before would otherwise be joined to the object's new position by a long
    // streak.
    points_.clear();
}

void TrailRenderer::onLateFrame() {
    double now = Component::time().time;
    // Points are stored in order of birth, so checking the front is enough. This runs before the
    // `emitting` test so that a trail that has stopped still fades away.
    while (!points_.empty() && now - points_.front().born > time)
        points_.erase(points_.begin());
    if (!emitting) return;
    glm::vec2 p = drawPose(object()).o;
    if (points_.empty() || glm::distance(points_.back().pos, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::collect(DrawContext& ctx) {
    if (points_.size() < 1) return;
    // The newest point is the head: it follows the object between recorded points.
    scratch_.clear();
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        scratch_.push_back(it->pos);
    glm::vec2 head = drawPose(object()).o;
    // Once emitting stops the head is no longer added, and the ribbon stays where it was instead
    // of stretching after the object.
    if (emitting && glm::distance(head, scratch_.front()) > 1e-4f) scratch_.insert(scratch_.begin(), head);
    if (scratch_.size() < 2) return;
    double now = Component::time().time;
    float age = float(now - points_.front().born) / std::max(time, 1e-3f);
    // For example, with time 0.5 and an oldest point 0.2 seconds old, tail is 0.4, and widths 0.3
    // to 0 end at 0.18. A young trail thus doesn't shrink to its end width too early.
    float tail = std::clamp(age, 0.0f, 1.0f);
    // Width and colour run from the head (start) to the oldest point, which is `tail` of
    // the way to the end of its life.
    Color endC{glm::mix(startColor.r, endColor.r, tail), glm::mix(startColor.g, endColor.g, tail),
               glm::mix(startColor.b, endColor.b, tail), glm::mix(startColor.a, endColor.a, tail)};
    drawStrip(ctx, scratch_, startWidth, glm::mix(startWidth, endWidth, tail), startColor, endC, sortKey());
}

}  // namespace eng
