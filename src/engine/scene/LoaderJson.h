#pragma once
// Private to the engine's .cpp files: keeps the JSON library out of public headers.
#include <nlohmann/json.hpp>

#include "engine/scene/Loader.h"

namespace eng {

using Json = nlohmann::ordered_json;

/// Parses JSON text; null with an error naming the file when it does not parse.
bool parseJson(std::string_view text, std::string_view file, Json& out, LoadErrors& errors);

/// Expands template references in an object description, merging overrides.
Json expandObject(const Json& obj, std::string_view file, LoadErrors& errors, int depth = 0);

/// Builds the objects of expanded descriptions (inactive), resolves references, then
/// activates them in order. Returns the roots built.
std::vector<SceneObject*> buildObjects(World& world, const std::vector<const Json*>& objects,
                                       std::string_view file, SceneObject* parent, LoadErrors& errors,
                                       bool activate = true);

/// Reads one component's designer fields from a JSON object; unknown fields are errors.
struct PendingRef;
void readFields(Component& c, const Json& fields, std::string_view context, LoadErrors& errors,
                SceneObject* refRoot, std::vector<PendingRef>* pending);

}  // namespace eng
