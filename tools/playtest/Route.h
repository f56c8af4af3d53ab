#pragma once
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

/// What a player can see of the hero: where it is, and whether it stands on something.
struct HeroView {
    bool present = false;
    glm::vec2 pos{0};
    bool ground = false;
    /// Distance from the hero's middle to the nearest harmful thing in sight (lava aside),
    /// and how many enemies stand within a screen's half-width; what a player watches for.
    float harm = 99;  ///< 99 when nothing harmful is in sight
    /// How high the middle of that nearest harmful thing stands above the hero's feet: a fire
    /// ball up out of its lava, or sunk back in it. -99 when nothing harmful is in sight.
    float rise = -99;
    int enemies = 0;
    /// Distance from the hero's feet to the nearest moving ledge in sight (a collider on the
    /// "Platform" layer) other than the one underfoot: when to step across to it.
    float ledge = 99;  ///< 99 when no other ledge is in sight
    /// Distance to the nearest boss in its arena (30 units), and on which side it stands
    /// (+1 right, -1 left, 0 none): what the boss bar and the screen show.
    float boss = 99;  ///< 99 when no boss is in sight: beaten, or not there
    int bossSide = 0;
    /// Whether that boss is in its attack pose (rearing to bite, winding up to throw).
    bool rears = false;
    /// Distance to the nearest enemy that is not a boss (a boss's brood), and its side.
    float foe = 99;  ///< 99 when none is in sight
    int foeSide = 0;
    /// Distance from the hero's middle to the nearest boss shot in flight (a fire ball, a spit
    /// of acid, a bullet of a fan): what a player dodges in a fight. 99 when none is in sight.
    float shot = 99;
    /// Whether the hero holds a weapon (the sword or bow in hand): a boss's blow knocks it away.
    bool armed = false;
    static HeroView of(eng::SceneObject* hero, eng::World& world);
    /// Where the hero is and what hurts there (for a death).
    std::string describe(eng::World& world) const;
};

/// A player's inputs as steps that wait on what the player sees:
///
///     {"steps": [
///       {"hold": ["right"], "until": "x > 12"},
///       {"hold": ["right"], "press": "jump", "when": "ground and x > 14", "until": "x > 19"}
///     ]}
///
/// A step holds its keys (the others are released); when it has a press, it presses that
/// key once its `when` holds and keeps it down for `pressSeconds` (0.3: a full jump); it
/// ends when `until` holds, or after the press when it has no `until`. Conditions are
/// "x > n", "x < n", "y > n", "y < n", "harm > n", "harm < n" (units to the nearest
/// harmful thing: a live beam, spikes, a saw, an arrow in flight, an enemy), "rise > n", "rise < n" (how high
/// that thing's middle stands above the hero's feet), "enemies > n", "enemies < n"
/// (enemies within 10 units), "ledge > n", "ledge < n" (units to the nearest moving ledge
/// not underfoot), "shot > n", "shot < n" (units to the nearest boss shot in flight) and "ground", joined by
/// "and". A step that has not ended after `within` seconds (10) stops the route.
///
/// Against a boss, "boss > n" and "boss < n" give the distance to it (99 once it is
/// beaten), and a step may hold "toward" or "away", which are right or left as the boss
/// stands; "foe > n" and "foe < n" give the distance to the nearest other enemy, and a step
/// may hold "foe", toward it. A step of the form
///
///     {"repeat": [ ...steps... ], "until": "boss > 50", "within": 90}
///
/// plays its steps in turn, from the first again after the last, until its `until` holds
/// (checked every frame); one that has not ended after `within` seconds (90) stops the
/// route. "armed" and "bare" hold while the hero holds a weapon, or has none; "rears" while the
/// nearest boss shows its attack pose. A step with an
/// `if` is skipped when its conditions do not hold as it comes up: in a fight, going back for
/// the weapon the dropper let fall only after a blow knocked the hero's away.
class Route {
public:
    bool load(const std::filesystem::path& file, std::string& error);
    /// Sets each play key down or up for this frame: `setKey(key, down)`. A player on a phone
    /// passes a function that holds the touch controls instead of keys.
    void drive(const HeroView& view, const std::function<void(eng::Key, bool)>& setKey);
    void drive(const HeroView& view, eng::Input& input);
    /// The keys a route may hold or press.
    static constexpr eng::Key kKeys[] = {eng::Key::Right, eng::Key::Left, eng::Key::Space,
                                         eng::Key::LeftShift};
    /// The numbers of the maps in `levelDir` ("Level N.tmx"), in order.
    static std::vector<int> authoredMaps(const std::filesystem::path& levelDir);
    /// Every fourth map is a boss map.
    static bool bossMap(int n) { return n % 4 == 0; }
    /// Where the route stands, for a failure message.
    std::string where() const;

private:
    struct Cond {
        char axis = 0;  ///< 'x', 'y', 'h' (harm), 'r' (rise), 'e' (enemies), 'l' (ledge), 's' (shot), 'g'
                        ///< (ground), 'a' (armed), 'n' (bare)
        bool greater = true;
        float value = 0;
    };
    struct Step {
        std::vector<eng::Key> hold;
        bool toward = false, away = false;  ///< hold the key toward or away from the boss
        bool foe = false;                   ///< hold the key toward the nearest other enemy
        eng::Key press = eng::Key::Unknown;
        std::vector<Cond> when, until, only;  ///< `only`: the step's "if"
        float pressSeconds = 0.3f, within = 10;
        std::vector<Step> repeat;  ///< a repeated run of steps, ended by `until`
        std::string text;
    };
    static bool parseConds(const std::string& text, std::vector<Cond>& out);
    static bool holds(const std::vector<Cond>& c, const HeroView& v);
    static bool parseStep(const nlohmann::json& s, Step& st, bool inner, std::string& why);
    /// Plays one frame of a plain step; true when it has ended.
    bool play(const Step& st, const HeroView& view, const std::function<void(eng::Key, bool)>& setKey);
    std::vector<Step> steps_;
    size_t at_ = 0;
    size_t inner_ = 0;      ///< the step playing inside a repeat
    int frames_ = 0;        ///< frames into the current step
    int loopFrames_ = 0;    ///< frames into the current repeat
    int pressFrames_ = -1;  ///< frames since the press began; -1 before it
    HeroView last_;
    bool stuck_ = false;
};
