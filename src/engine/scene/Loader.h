#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace eng {

class World;

/// What went wrong while loading data: each line names the file and the field.
struct LoadErrors {
    std::vector<std::string> lines;
    bool ok() const { return lines.empty(); }
    void add(std::string line) { lines.push_back(std::move(line)); }
    std::string joined() const;
};

/// A template: an inactive prototype built once from its file, copied on each use.
class Template {
public:
    SceneObject* prototype() const { return proto_.get(); }
    const std::string& path() const { return path_; }
    /// Copies the template under `parent` (null: the scene root), active as authored.
    SceneObject* instantiate(SceneObject* parent = nullptr) const;

    Template(std::string path, Ref<SceneObject> proto) : path_(std::move(path)), proto_(proto) {}

private:
    std::string path_;
    Ref<SceneObject> proto_;
};

/// Loads scenes and templates written as JSON. A template file holds one object; a scene
/// file holds {"objects": [...]}. Objects may name a template and override its values:
///
///     {"template": "templates/coin", "name": "Coin 3", "position": [4, 2, 0],
///      "components": [{"type": "Coin", "value": 5}],
///      "children": [{"name": "Glow", "active": false}]}
///
/// Components of the template merge with the entries of the same type in order; children
/// merge by name. References are paths of names from the template's root ("Body/Arm"),
/// with ":Type" to pick a component, or from the scene root when they start with "/".
class Loader {
public:
    /// Loads a scene file into the world; every object is created before any is activated,
    /// so all creation steps precede all start steps.
    static bool loadScene(World& world, std::string_view path, LoadErrors& errors);
    /// Loads (once) and returns the template at this asset path, or null with errors.
    static const Template* loadTemplate(World& world, std::string_view path, LoadErrors& errors);
    /// Builds objects from JSON text (a single object, or {"objects": [...]}) under a parent.
    static std::vector<SceneObject*> build(World& world, std::string_view jsonText, std::string_view fileName,
                                           SceneObject* parent, LoadErrors& errors);
    /// Instantiates a template with overrides written as JSON text of one object.
    static SceneObject* instantiate(World& world, std::string_view templatePath,
                                    std::string_view overridesJson, SceneObject* parent, LoadErrors& errors);
    /// Forgets cached templates (a relaunch).
    static void clearCache();
};

}  // namespace eng
