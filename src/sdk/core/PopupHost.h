#pragma once
#include <string_view>

namespace eng {
class SceneObject;
}

namespace orvex::sdk {

/// Where the SDK's popups come from and how they are shown. The SDK makes its splash,
/// update prompt and no-connection popup from templates by path and shows and hides its
/// ad cover; everything it asks of a popup framework goes through here, so that the
/// framework can take over these calls in one place. The default makes templates with
/// the engine's loader and shows by activation.
class PopupHost {
public:
    virtual ~PopupHost() = default;
    /// Makes the template at `path` under `parent` (zero position, no rotation); null
    /// when it cannot, after a log line.
    virtual eng::SceneObject* make(std::string_view path, eng::SceneObject* parent) {
        return fromTemplate(path, parent);
    }
    virtual void show(eng::SceneObject& popup) = 0;
    virtual void hide(eng::SceneObject& popup) = 0;

    /// Makes a template with the engine's loader, as `make` does by default.
    static eng::SceneObject* fromTemplate(std::string_view path, eng::SceneObject* parent);

    /// The host of the running app: the installed one, else the default.
    static PopupHost& current();
    /// Installs a host (null: the default again); it must outlive its use.
    static void install(PopupHost* host);
};

}  // namespace orvex::sdk
