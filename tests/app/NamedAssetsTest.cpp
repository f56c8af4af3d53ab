// Everything the game's data and code name by text exists: each template loads, each
// animator's states, transitions, parameters and clips are there, each clip moves bones of
// the rig it is played on, each skin named is a skin of its rig, and every picture a skin
// puts on a slot is a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHarness.h"
#include "engine/scene/Loader.h"

namespace brick::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
// Asset names are paths relative to this folder. The source scan at the end of the test finds
// src/gameplay beside it through parent_path(), so the assets folder must stay a direct child of
// the source root.
const fs::path kAssets = BM_SOURCE_ASSETS;

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// The last argument turns parse exceptions off: a missing or malformed file gives a discarded
// value, for which is_object() is false.
json readJson(const fs::path& p) {
    return json::parse(readText(p), nullptr, false);
}
// Turns a file path into the name the data uses: kAssets/rigs/hero.json becomes "rigs/hero". The
// maps and sets below are keyed in this form, so names from JSON can be looked up in them
// directly.
std::string asset(const fs::path& p) {
    return fs::relative(p, kAssets).replace_extension().generic_string();
}
/// Every JSON node of a tree, depth first.
void walk(const json& j, const std::function<void(const json&)>& visit) {
    visit(j);
    if (j.is_structured())
        for (auto& child : j)
            walk(child, visit);
}

/// A rig's bone and slot paths ("hips/body/wing_f") and skins.
struct Rig {
    std::set<std::string> bones, skins;
};
Rig readRig(const json& r) {
    Rig rig;
    // Bone name to parent name, with "" for a root. Bones are looked up by name alone, so names
    // must be unique within a rig.
    std::map<std::string, std::string> parent;
    for (auto& b : r.value("bones", json::array()))
        parent[b.value("name", "")] = b.value("parent", "");
    // Climbs the parent links and prepends each name: "wing_f", then "body/wing_f", then
    // "hips/body/wing_f". The links must end at a root, or the climb would not stop.
    auto pathOf = [&](std::string name) {
        std::string path = name;
        // count() comes before each [] because [] would insert an unknown name, and the loop below
        // would then list it as a bone.
        for (std::string p = parent.count(name) ? parent[name] : ""; !p.empty();
             p = parent.count(p) ? parent[p] : "")
            path = p + "/" + path;
        return path;
    };
    for (auto& [name, up] : parent)
        rig.bones.insert(pathOf(name));
    // A slot is reached under its bone (clips show and hide slots).
    for (auto& s : r.value("slots", json::array()))
        rig.bones.insert(pathOf(s.value("bone", "")) + "/" + s.value("name", ""));
    // Kept in a named variable because items() only refers to its object; a temporary from value()
    // would be gone before the loop body ran.
    const json skins = r.value("skins", json::object());
    for (auto& [name, _] : skins.items())
        rig.skins.insert(name);
    return rig;
}

TEST(NamedAssets, EveryStateClipBoneSkinAndTemplateTheGameNamesExists) {
    GameHarness h;
    std::vector<std::string> missing;
    // Failures are gathered instead of asserted, so one run reports every bad name. The message is
    // built even when the check passes.
    auto need = [&](bool ok, const std::string& what) {
        if (!ok) missing.push_back(what);
    };

    // Rigs, their skins' pictures, and the clips that animators play.
    std::map<std::string, Rig> rigs;
    for (auto& e : fs::directory_iterator(kAssets / "rigs")) {
        json r = readJson(e.path());
        rigs[asset(e.path())] = readRig(r);
        const json skins = r.value("skins", json::object());
        for (auto& [skin, slots] : skins.items())
            for (auto& [slot, fill] : slots.items())
                if (fill.is_object() && fill.contains("sprite")) {
                    std::string file = fill["sprite"].get<std::string>();
                    // Drops anything from '?' on: "a.png?b" becomes "a.png". Without a '?', find()
                    // returns npos and substr() keeps the whole name.
                    file = file.substr(0, file.find('?'));
                    need(fs::exists(kAssets / file), asset(e.path()) + " skin " + skin + ": " + file);
                }
    }
    std::map<std::string, std::set<std::string>> clipPaths;  ///< animator -> bone paths its clips move
    // Pooled over all animators, because a call in the source does not tell which animator it
    // reaches.
    std::set<std::string> states, parameters;                ///< of every animator and clip player
    for (auto& e : fs::directory_iterator(kAssets / "animators")) {
        const std::string name = asset(e.path());
        json a = readJson(e.path());
        // This animator's own parameters: its speed parameters and conditions must name one of
        // these, not one from another animator.
        std::set<std::string> params;
        for (auto& p : a.value("parameters", json::array()))
            params.insert(p.value("name", ""));
        parameters.insert(params.begin(), params.end());
        for (auto& layer : a.value("layers", json::array())) {
            // States of this layer alone. The entry and both ends of a transition must lie in the
            // same layer, so they are checked after all its states are read.
            std::set<std::string> here;
            for (auto& s : layer.value("states", json::array())) {
                here.insert(s.value("name", ""));
                if (s.contains("speedParameter"))
                    need(params.count(s["speedParameter"]),
                         name + " speed parameter " + s["speedParameter"].dump());
                // A state without a clip is allowed; its name is already recorded.
                if (!s.contains("clip")) continue;
                const std::string clip = s["clip"];
                json c = readJson(kAssets / (clip + ".json"));
                need(c.is_object(), name + " state " + s.value("name", "") + ": " + clip);
                for (auto& curve : c.value("curves", json::array()))
                    if (curve.contains("path")) clipPaths[name].insert(curve["path"].get<std::string>());
            }
            states.insert(here.begin(), here.end());
            need(here.count(layer.value("entry", "")), name + " entry " + layer.value("entry", ""));
            for (auto& t : layer.value("transitions", json::array())) {
                // An end that is left out is not checked; one that is given must be a state of
                // this layer.
                for (const char* end : {"from", "to"})
                    if (t.contains(end))
                        need(here.count(t[end]), name + " transition " + end + " " + t[end].dump());
                for (auto& cond : t.value("conditions", json::array()))
                    need(params.count(cond.value("parameter", "")), name + " condition on " + cond.dump());
            }
        }
    }

    // Templates: each loads, its rig and controller exist, the clips move the rig's bones,
    // and the skins it names are the rig's.
    std::set<std::string> heroSkins = rigs["rigs/hero"].skins;
    // Filled by a full pass of its own, since directory order is unspecified and a base may be met
    // before the template that names it.
    std::set<std::string> bases;  ///< templates that others complete, not used alone
    for (auto& e : fs::recursive_directory_iterator(kAssets / "templates"))
        if (e.path().extension() == ".json")
            walk(readJson(e.path()), [&](const json& node) {
                if (node.is_object() && node.contains("template") && node["template"].is_string())
                    bases.insert(node["template"].get<std::string>());
            });
    for (auto& e : fs::recursive_directory_iterator(kAssets / "templates")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = asset(e.path());
        const json t = readJson(e.path());
        if (t.contains("curves")) continue;  // a UI clip kept beside the screens' templates
        // A base is not loaded by itself, but its names are still checked by the walk below.
        if (!bases.count(name)) {
            eng::LoadErrors errors;
            need(eng::Loader::loadTemplate(h.world(), name, errors) != nullptr && errors.ok(),
                 name + " loads: " + errors.joined());
        }
        walk(t, [&](const json& node) {
            if (!node.is_object()) return;
            if (node.contains("skinName") && node["skinName"].is_string() && node["skinName"] != "")
                need(heroSkins.count(node["skinName"]), name + " skin " + node["skinName"].dump());
            if (!node.contains("components")) return;
            // Collected over all components of one object before checking, since the rig and the
            // controller may sit on different components.
            std::string rig, controller, skin;
            for (auto& c : node["components"]) {
                if (c.value("type", "") == "ClipPlayer")
                    for (auto& clip : c.value("clips", json::array())) {
                        // Clip player names count as playable states too, so the templates must be
                        // read before the source scan.
                        states.insert(clip.value("name", ""));
                        need(fs::exists(kAssets / (clip.value("clip", "") + ".json")),
                             name + " clip " + clip.dump());
                    }
                if (c.contains("rig")) rig = c["rig"];
                if (c.contains("controller")) controller = c["controller"];
                if (c.contains("skin") && c["skin"].is_string()) skin = c["skin"];
            }
            if (!rig.empty()) {
                need(rigs.count(rig), name + " rig " + rig);
                if (!skin.empty()) need(rigs[rig].skins.count(skin), name + " skin " + skin + " of " + rig);
            }
            // An animator has a key here only if one of its clips has a curve with a path.
            if (!controller.empty()) need(clipPaths.count(controller), name + " controller " + controller);
            // Checked for each object that pairs the two, so an animator used with two rigs must
            // fit both.
            if (!rig.empty() && rigs.count(rig) && clipPaths.count(controller))
                for (auto& path : clipPaths[controller])
                    need(rigs[rig].bones.count(path),
                         controller + " moves " + path + ", not a bone of " + rig);
        });
    }

    // States the code plays and parameters it sets, by name.
    const std::regex play(R"re(\b(play|crossFade)\(\s*"(\w+)")re");
    // Group 2 is the name. Only a literal first argument is matched; a name passed in a variable
    // goes unseen. The "re" delimiter is needed because the pattern contains )", which would end a
    // plain raw string.
    const std::regex param(R"re(\b(setBool|setFloat|setTrigger|SetBool|SetFloat|SetTrigger)\(\s*"(\w+)")re");
    for (auto& e : fs::recursive_directory_iterator(kAssets.parent_path() / "src/gameplay")) {
        if (e.path().extension() != ".cpp") continue;
        // Must be a named string that outlives the loops, as the regex iterators point into it.
        const std::string code = readText(e.path());
        for (std::sregex_iterator m(code.begin(), code.end(), play), end; m != end; ++m)
            need(states.count((*m)[2]), e.path().filename().string() + " plays state " + (*m)[2].str());
        // Only the name is compared: setBool on a float parameter passes here.
        for (std::sregex_iterator m(code.begin(), code.end(), param), end; m != end; ++m)
            need(parameters.count((*m)[2]), e.path().filename().string() + " sets " + (*m)[2].str());
    }

    std::string all;
    for (auto& m : missing)
        all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " names without a thing:" << all;
}

}  // namespace
}  // namespace brick::test
