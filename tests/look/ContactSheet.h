#pragma once
// A contact sheet of figures in cells, for the picture tests: the camera frames the
// grid, the sheet is drawn, each cell is checked to show something at its mark, and with
// BM_SHOTS set to a folder the sheet is written there for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace look_test {

struct ContactSheet {
    int columns = 6;
    int rows = 1;
    float cellW = 2.6f, cellH = 3.2f;  ///< world units

    ContactSheet(int cellCount, int cols, float w, float h)
        : columns(cols), rows((cellCount + cols - 1) / cols), cellW(w), cellH(h) {}

    /// Frames the grid with the camera, on the sheets' paper colour.
    void frame(eng::Camera2D& cam) const {
        cam.background = eng::Color::hex(0xf7e3c4ff);
        cam.orthographicSize = float(rows) * cellH * 0.5f;
        cam.object().setPosition({float(columns) * cellW * 0.5f, float(rows) * cellH * 0.5f - 0.2f, -10});
    }
    /// The foot of cell i (filled left to right, top row first), `lift` above the cell's bottom.
    glm::vec3 foot(size_t i, float lift) const {
        const int col = int(i) % columns, row = rows - 1 - int(i) / columns;
        return {(float(col) + 0.5f) * cellW, float(row) * cellH + lift, 0};
    }
    /// Draws the sheet `width` pixels wide; each mark must show something; writes `file`
    /// under $BM_SHOTS when set. `name(i)` names cell i in a failure.
    void check(eng::Renderer& renderer, const eng::Camera2D& cam, int width,
               const std::vector<glm::vec3>& marks, const std::function<std::string(size_t)>& name,
               const std::string& file, const std::function<void()>& step) const {
        renderer.resize(width, int(float(width) * float(rows) * cellH / (float(columns) * cellW)));
        step();
        renderer.drawFrame();
        renderer.drawFrame();
        const eng::Color bg = cam.background;
        auto isBackground = [&](uint32_t px) {
            auto near = [](uint32_t c, float f) { return std::abs(int(c & 255) - int(f * 255)) < 6; };
            return near(px >> 16, bg.r) && near(px >> 8, bg.g) && near(px, bg.b);
        };
        // Something of the figure within half a unit of its mark (poses move their middle).
        const float reach = 0.5f * cam.pixelsPerUnit();
        for (size_t i = 0; i < marks.size(); ++i) {
            const glm::vec2 at = cam.worldToScreen(marks[i]);
            bool drawn = false;
            for (float dy = -reach; dy <= reach && !drawn; dy += 2)
                for (float dx = -reach; dx <= reach && !drawn; dx += 2)
                    drawn = !isBackground(renderer.pixel(int(at.x + dx), int(at.y + dy)));
            EXPECT_TRUE(drawn) << name(i) << ": nothing drawn";
        }
        if (const char* shots = std::getenv("BM_SHOTS")) {
            EXPECT_TRUE(renderer.screenshot(std::string(shots) + "/" + file)) << renderer.error();
        }
    }
};

}  // namespace look_test
