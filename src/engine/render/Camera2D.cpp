/*
 * Keeps the list of enabled cameras, picks the main one from it, and converts between world units
 * and screen pixels. The conversions all rest on pixelViewport() and pixelsPerUnit(), so a resized
 * screen or a changed viewport takes effect at the next call. World y points up and screen y down,
 * hence the opposite signs on y.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"

namespace eng {
namespace {
std::vector<Camera2D*>& cameras() {
    static std::vector<Camera2D*> list;
    return list;
}
}  // namespace

void Camera2D::describe(Fields& f) {
    f("orthographicSize", orthographicSize);
    f("background", background);
    f("viewport", viewport);
    f("depth", depth);
}

void Camera2D::onEnable() {
    cameras().push_back(this);
}
void Camera2D::onDisable() {
    std::erase(cameras(), this);
}

Camera2D* Camera2D::main() {
    Camera2D* best = nullptr;
    World* w = World::current();
    // The comparison is strict, so of cameras with equal depth the one enabled first stays. With
    // no current world, cameras of every world compete.
    for (Camera2D* c : cameras())
        if ((!w || &c->world() == w) && (!best || c->depth < best->depth)) best = c;
    return best;
}

PixelRect Camera2D::pixelViewport() const {
    float W = float(Screen::width()), H = float(Screen::height());
    // Turns the bottom-left origin into a top-left one: viewport {0, 0.5, 1, 0.5} on a screen 600
    // high gives y = 0, the upper half.
    return {viewport.x * W, (1 - viewport.y - viewport.w) * H, viewport.z * W, viewport.w * H};
}

float Camera2D::pixelsPerUnit() const {
    // A viewport 600 pixels high with size 5 gives 60. The floor keeps a zero or negative size
    // from dividing by zero or turning the picture over.
    return pixelViewport().h / (2 * std::max(orthographicSize, 1e-3f));
}

glm::vec2 Camera2D::center() const {
    return glm::vec2(object().position());
}

glm::vec4 Camera2D::viewRect() const {
    PixelRect vp = pixelViewport();
    float ppu = pixelsPerUnit();
    glm::vec2 half(vp.w / ppu * 0.5f, vp.h / ppu * 0.5f), c = center();
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

glm::vec2 Camera2D::worldToScreen(glm::vec3 w) const {
    PixelRect vp = pixelViewport();
    float ppu = pixelsPerUnit();
    glm::vec2 c = center();
    return {vp.x + vp.w * 0.5f + (w.x - c.x) * ppu, vp.y + vp.h * 0.5f - (w.y - c.y) * ppu};
}

glm::vec3 Camera2D::screenToWorld(glm::vec2 s) const {
    PixelRect vp = pixelViewport();
    float ppu = pixelsPerUnit();
    glm::vec2 c = center();
    // The exact inverse of worldToScreen() for x and y.
    return {c.x + (s.x - vp.x - vp.w * 0.5f) / ppu, c.y - (s.y - vp.y - vp.h * 0.5f) / ppu, 0};
}

Ray Camera2D::screenPointToRay(glm::vec2 s) const {
    glm::vec3 p = screenToWorld(s);
    p.z = object().position().z;
    return {p, {0, 0, 1}};
}

}  // namespace eng
