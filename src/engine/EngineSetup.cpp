#include "engine/EngineSetup.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Tilemap.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"

namespace eng {

void registerEngineTypes() {
    Registry::add<Tilemap>("Tilemap");
    registerRenderTypes();
    registerUiTypes();
    registerAnimationTypes();
    registerAudioTypes();
}

bool installEngineServices(Engine& engine) {
    const EngineOptions& o = engine.options();
    Input& input = engine.service<Input>() ? *engine.service<Input>() : installInput(engine);
    installWeb(engine);
    Renderer& renderer = installRenderer(engine, o.window);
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
        if (!r->hasWindow()) r->resize(w, h);
    });
    return !o.window || renderer.hasWindow();
}

}  // namespace eng
