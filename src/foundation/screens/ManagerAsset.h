#pragma once
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace GamePlugins {

/// Makes a UI manager from its template asset at the scene root, named after the path in
/// square brackets ("[Screen/ScreenManager]"). Throws when the asset cannot be loaded.
eng::SceneObject* instantiateManagerAsset(std::string_view path);

/// "True" or "False", as the framework's log lines write flags.
inline const char* flagText(bool b) {
    return b ? "True" : "False";
}

}  // namespace GamePlugins
