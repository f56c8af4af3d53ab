/*
 * Brings the engine up in two steps: registerEngineTypes() makes component and asset types known,
 * and installEngineServices() adds the services and joins them. Pointer events flow from Input
 * through the renderer, which turns window positions into pixels, to the UI. BodyPoses stands
 * between physics and drawing and shifts pictures to the draw position of their body.
 */
#include "engine/EngineSetup.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PoseSource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Tilemap.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"

namespace eng {
namespace {

/// Draws the pictures on and under a body where the body is between its last two
/// physics poses, so that 50 Hz physics looks smooth at 60 frames a second.
class BodyPoses final : public PoseSource, public Service {
public:
    BodyPoses() { PoseSource::add(this); }
    ~BodyPoses() override { PoseSource::remove(this); }
    bool drawPose(const SceneObject&, glm::vec3&, float&) const override { return false; }
    // The nearest body up the parent chain decides, even when its answer is no. With that body at
    // x = 2.0 and its draw position at 1.9, the offset is -0.1 for its own object and for objects
    // below it that have no nearer body.
    bool drawOffset(const SceneObject& obj, glm::vec2& offset) const override {
        for (const SceneObject* o = &obj; o; o = o->parent())
            if (const Rigidbody2D* rb = o->get<Rigidbody2D>()) {
                if (!rb->interpolate || !rb->inSimulation()) return false;
                offset = rb->drawPosition() - glm::vec2(o->position());
                return offset != glm::vec2(0);
            }
        return false;
    }
};

}  // namespace

void registerEngineTypes() {
    Registry::add<Tilemap>("Tilemap");
    registerPhysicsTypes();
    registerRenderTypes();
    registerUiTypes();
    registerAnimationTypes();
    registerAudioTypes();
}

// Call it once per engine: a second call would add another BodyPoses and a second set of handlers,
// so each pointer event would be dispatched twice.
bool installEngineServices(Engine& engine) {
    const EngineOptions& o = engine.options();
    Input& input = engine.service<Input>() ? *engine.service<Input>() : installInput(engine);
    installWeb(engine);
    installPhysics(engine);
    engine.addService<BodyPoses>();
    Renderer& renderer = installRenderer(engine, o.window);
    // UI, animation and audio are not installed on this path.
    if (o.window && !renderer.hasWindow()) return false;
    UiEventSystem& ui = installUi(engine);
    installAnimation(engine);
    installAudio(engine, o.audio);

    Renderer* r = &renderer;
    UiEventSystem* u = &ui;
    input.onPointer.push_back([r, u](const PointerEvent& e) {
        UiPointerEvent ue;
        ue.id = e.id;
        ue.screenPos = r->windowToPixels(e.screenPos);
        ue.type = e.phase == PointerEvent::Phase::Down ? UiPointerEvent::Down
                  : e.phase == PointerEvent::Phase::Up ? UiPointerEvent::Up
                                                       : UiPointerEvent::Move;
        u->dispatch(ue);
    });
    input.onResize.push_back([r](int w, int h) {
        // Only a renderer without a window takes its size from input.
        if (!r->hasWindow()) r->resize(w, h);
    });
    return !o.window || renderer.hasWindow();
}

}  // namespace eng
