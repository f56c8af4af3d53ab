/*
 * Makes popups from engine templates and chooses the host that shows them. An installed host takes
 * precedence; otherwise a fallback kept in the same app state shows and hides popups by switching
 * their objects on and off. A caller gets null when no world exists or the template does not load,
 * so it must check the result.
 */
#include "sdk/core/PopupHost.h"

#include "engine/core/Log.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/util/AppState.h"

namespace orvex::sdk {
eng::SceneObject* PopupHost::fromTemplate(std::string_view path, eng::SceneObject* parent) {
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    if (!t) {
        eng::log::error("orvkit: cannot make {}: {}", path, errors.joined());
        return nullptr;
    }
    eng::SceneObject* o = t->instantiate(parent);
    if (o) {
        o->setLocalPosition({0, 0, 0});
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        o->setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    return o;
}

namespace {

class LoaderPopupHost final : public PopupHost {
public:
    void show(eng::SceneObject& popup) override { popup.setActive(true); }
    void hide(eng::SceneObject& popup) override { popup.setActive(false); }
};

struct PopupHostState : eng::Service {
    PopupHost* host = nullptr;
    LoaderPopupHost fallback;
};

}  // namespace

PopupHost& PopupHost::current() {
    auto& s = Drevak::appState<PopupHostState>();
    return s.host ? *s.host : s.fallback;
}

void PopupHost::install(PopupHost* host) {
    Drevak::appState<PopupHostState>().host = host;
}

}  // namespace orvex::sdk
