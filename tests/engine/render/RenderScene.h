/*
 * Gives a test a whole engine without a window or sound, and helpers that each put one ready
 * object into its world. A test makes a Harness, adds a camera and things to draw, adjusts the
 * components it gets back, then runs a frame and reads pixels or counts from the renderer. The
 * pointers handed out lead into the harness's engine, so they are of no use after it.
 */
#pragma once
// A small scene of every kind of drawing, shared by the render and UI tests.
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/Tilemap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTypes.h"

namespace testscene {

inline std::string data(const std::string& name) {
    // The test data lies beside the assets directory: /src/assets leads to /src/tests/data/render.
    // A trailing slash on the macro would break this, as parent_path() would then strip only the
    // slash.
    return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/render" / name).string();
}

// The name may carry load options, as in "caps.svg?border=10,0,10,0". A failed load throws with
// the loader's message, so callers never get null.
inline std::shared_ptr<eng::Sprite> sprite(const std::string& name) {
    std::string err;
    auto s = eng::Sprite::load(data(name), err);
    if (!s) throw std::runtime_error(err);
    return s;
}

/// An engine with an offscreen renderer and the UI installed.
struct Harness {
    // Built before the constructor's body runs, which installs the renderer and the UI into it.
    eng::Engine engine{[] {
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        o.seed = 7;
        return o;
    }()};
    eng::Renderer* renderer;
    eng::UiEventSystem* events;
    Harness() {
        eng::registerRenderTypes();
        eng::registerUiTypes();
        renderer = &eng::installRenderer(engine, false);
        events = &eng::installUi(engine);
    }
    eng::World& world() { return engine.world(); }
    // The size is half the height in view: 5 shows ten world units from bottom to top.
    eng::SceneObject* camera(float size = 5) {
        auto* o = world().create("Camera");
        o->add<eng::Camera2D>()->orthographicSize = size;
        return o;
    }
    eng::SpriteRenderer* spriteAt(const std::string& file, glm::vec3 pos,
                                  eng::SceneObject* parent = nullptr) {
        auto* o = world().create("Sprite", parent);
        o->setPosition(pos);
        auto* r = o->add<eng::SpriteRenderer>();
        r->setSprite(sprite(file));
        return r;
    }
    eng::Canvas* canvas() {
        auto* o = world().create("Canvas");
        o->add<eng::UiRect>()->stretch();
        return o->add<eng::Canvas>();
    }
    eng::UiRect* uiRect(eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                        std::string name = "Ui") {
        auto* o = world().create(std::move(name), parent);
        auto* r = o->add<eng::UiRect>();
        // With both anchors on one point the rect does not stretch with its parent, so sizeDelta
        // is its whole size.
        r->anchorMin = r->anchorMax = anchor;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
};

}  // namespace testscene
