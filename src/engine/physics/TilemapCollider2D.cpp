/*
 * Turns a tilemap's solid cells into collision outlines and answers overlap questions on the cells
 * themselves. Building traces the borders between solid and empty cells into closed loops and
 * hands them to the ShapeSink as chains. The loops have no interior for Box2D, so solidAt and
 * tilemapOverlaps go back to the Tilemap to treat the terrain as filled. Both undo the same steps
 * that building applies: object pose, offset, then tile size.
 */
#include "engine/physics/TilemapCollider2D.h"

#include <map>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Tilemap.h"

namespace eng {

std::vector<std::vector<glm::vec2>> TilemapCollider2D::outlines(const Tilemap& map) {
    // Every side of a solid cell that faces an empty one becomes a directed edge with the
    // solid cell on its left; the edges then join into closed loops.
    struct Edge {
        glm::ivec2 from, to;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::map<std::pair<int, int>, std::vector<size_t>> starting;
    auto addEdge = [&](glm::ivec2 a, glm::ivec2 b) {
        starting[{a.x, a.y}].push_back(edges.size());
        edges.push_back({a, b});
    };
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // A lone cell at (0, 0) yields (0,0) to (1,0) to (1,1) to (0,1) and back,
            // counter-clockwise. Neighbours beyond the map are asked for as well, such as
            // solid(-1, 0), so solid() has to accept them.
            if (!map.solid(x, y)) continue;
            if (!map.solid(x, y - 1)) addEdge({x, y}, {x + 1, y});
            if (!map.solid(x + 1, y)) addEdge({x + 1, y}, {x + 1, y + 1});
            if (!map.solid(x, y + 1)) addEdge({x + 1, y + 1}, {x, y + 1});
            if (!map.solid(x - 1, y)) addEdge({x, y + 1}, {x, y});
        }

    std::vector<std::vector<glm::vec2>> loops;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        std::vector<glm::ivec2> pts;
        size_t cur = first;
        while (!edges[cur].used) {
            edges[cur].used = true;
            pts.push_back(edges[cur].from);
            glm::ivec2 d = edges[cur].to - edges[cur].from;
            // Where two solid cells touch only at a corner, turn left: each keeps its own loop.
            const glm::ivec2 prefer[3] = {{-d.y, d.x}, d, {d.y, -d.x}};
            size_t next = cur;
            auto it = starting.find({edges[cur].to.x, edges[cur].to.y});
            if (it == starting.end()) break;
            // With cells (0,0) and (1,1) solid, the edge going up into (1,1) can continue left or
            // right. Left is tried first and stays on cell (0,0).
            for (glm::ivec2 want : prefer) {
                for (size_t e : it->second)
                    if (!edges[e].used && edges[e].to - edges[e].from == want) {
                        next = e;
                        break;
                    }
                if (next != cur) break;
            }
            if (next == cur) break;  // back at the start
            cur = next;
        }
        // Drop the points in the middle of straight runs.
        std::vector<glm::vec2> loop;
        size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
            glm::ivec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            glm::ivec2 d1 = b - a, d2 = c - b;
            // A zero cross product means both edges run the same way. In a row of three cells,
            // (1,0) and (2,0) are dropped and (3,0) stays.
            if (d1.x * d2.y - d1.y * d2.x != 0) loop.push_back(glm::vec2(b));
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

void TilemapCollider2D::buildShapes(ShapeSink& sink) const {
    const Tilemap* map = object().get<Tilemap>();
    if (!map) return;
    for (auto& loop : outlines(*map)) {
        for (auto& p : loop)
            p = p * map->tileSize + offset();
        sink.loop(loop);
    }
}

bool TilemapCollider2D::solidAt(glm::vec2 world) const {
    const Tilemap* map = object().get<Tilemap>();
    if (!map || map->tileSize <= 0) return false;
    // Rounding down matters for negative values: -0.2 belongs to cell -1, while a plain int
    // conversion would give 0.
    glm::vec2 local = (poseOf(object()).unmap(world) - offset()) / map->tileSize;
    return map->solid(int(std::floor(local.x)), int(std::floor(local.y)));
}

bool tilemapOverlaps(const TilemapCollider2D& tc, const b2Shape& shape, int child, const b2Transform& xf,
                     glm::vec2 center, float* distance) {
    const Tilemap* map = tc.object().get<Tilemap>();
    if (!map || map->tileSize <= 0) return false;
    Pose2D pose = poseOf(tc.object());
    b2AABB box;
    shape.ComputeAABB(&box, xf, child);
    // A rotated map turns the world box, so all four corners are needed to bound it in cell units;
    // two opposite ones could miss cells.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner :
         {toGlm(box.lowerBound), toGlm(box.upperBound), glm::vec2(box.lowerBound.x, box.upperBound.y),
          glm::vec2(box.upperBound.x, box.lowerBound.y)}) {
        glm::vec2 l = (pose.unmap(corner) - tc.offset()) / map->tileSize;
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Clamping to the map leaves an empty range, and so no loop passes, when the box lies wholly
    // outside it.
    int x0 = std::max(0, int(std::floor(lo.x))), x1 = std::min(map->width - 1, int(std::floor(hi.x)));
    int y0 = std::max(0, int(std::floor(lo.y))), y1 = std::min(map->height - 1, int(std::floor(hi.y)));
    bool hit = false;
    b2Transform identity;
    identity.SetIdentity();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!map->solid(x, y)) continue;
            b2Vec2 v[4];
            const glm::vec2 corners[4] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
            for (int i = 0; i < 4; ++i)
                v[i] = toB2(pose.map(corners[i] * map->tileSize + tc.offset()));
            b2PolygonShape cell;
            // The corners are already in world space, hence the identity transform. A mirrored
            // pose reverses their order, which is harmless because Set builds its own hull.
            cell.Set(v, 4);
            cell.m_radius = 0;
            if (!b2TestOverlap(&cell, 0, &shape, child, identity, xf)) continue;
            // A plain yes or no can stop at the first cell; a distance needs every overlapping
            // cell compared.
            if (!distance) return true;
            hit = true;
            b2DistanceInput in;
            in.proxyA.Set(&cell, 0);
            b2CircleShape point;
            point.m_radius = 0;
            point.m_p = toB2(center);
            in.proxyB.Set(&point, 0);
            in.transformA = identity;
            in.transformB = identity;
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            *distance = std::min(*distance, out.distance);
        }
    return hit;
}

}  // namespace eng
