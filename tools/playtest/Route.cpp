/*
 * Plays a scripted route through a map by turning what can be seen around the hero into key
 * presses, one frame at a time. Route::load reads a JSON list of steps, and parseConds turns their
 * conditions into small comparisons. For each frame a HeroView snapshot goes to drive, which picks
 * the current step and lets play set the keys and report when the step is over. The step index,
 * the place within a repeat and the frame counters carry over between calls. Once the steps run
 * out or a time limit passes, drive just releases keys, and where tells how far the route came.
 */
#include "Route.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/BossTitan.h"
#include "gameplay/bosses/BossWitch.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"

namespace {

// Step times are counts of drive calls multiplied by this value, so `within` and `pressSeconds`
// are real seconds only if drive is called once per 1/60 second of game time.
constexpr float kFrame = 1.0f / 60;
constexpr float kStill = 0.05f;         ///< units per second of vertical speed that count as standing
constexpr float kSight = 10;            ///< how far the hero looks for harm and enemies
constexpr float kWitchBeamLength = 18;  ///< the length the witch's beam is drawn
constexpr float kBossSight = 30;        ///< a boss is seen across its whole arena

// Names are matched exactly; an unknown one leaves `k` untouched and returns false, which lets
// parseStep refuse the step.
bool keyNamed(const std::string& n, eng::Key& k) {
    if (n == "right")
        k = eng::Key::Right;
    else if (n == "left")
        k = eng::Key::Left;
    else if (n == "jump")
        k = eng::Key::Space;
    else if (n == "dash")
        k = eng::Key::LeftShift;
    else
        return false;
    return true;
}

}  // namespace

// Each call starts from a fresh view, so nothing carries over from the frame before. Without a
// hero the defaults are returned; without physics only the hero's own state is filled in.
HeroView HeroView::of(eng::SceneObject* hero, eng::World& world) {
    HeroView v;
    if (!hero) return v;
    v.present = true;
    v.pos = glm::vec2(hero->position());
    auto* body = hero->getInChildren<eng::Rigidbody2D>();
    v.ground = body && std::abs(body->velocity().y) < kStill;
    if (auto* pm = hero->getInChildren<Drevak::PlayerManager>(); pm && pm->combatHandle)
        v.armed = !pm->combatHandle->holdsPrimary();
    if (auto* physics = eng::Physics2D::of(world)) {
        // The ledge test below treats `pos` as the level of the feet, so this point lies 0.9 above
        // them. Harm, boss, shot and beam distances are taken from here, but `rise` and `ledge`
        // from `pos`.
        glm::vec2 middle = v.pos + glm::vec2(0, 0.9f);
        for (auto* c : physics->overlapCircleAll(middle, kBossSight, eng::Layers::mask({"Boss"}))) {
            eng::Bounds2D b = c->bounds();
            // Clamping a point to a box gives the box's nearest point, and a distance of 0 inside
            // it. With `middle` at (0, 0.9) and a box from (3, 0) to (5, 2), the nearest point is
            // (3, 0.9) and d is 3.
            float d = glm::length(glm::clamp(middle, b.min, b.max) - middle);
            if (d < v.boss) {
                v.boss = d;
                v.bossSide = b.center().x > v.pos.x ? 1 : -1;
                // A nearer collider replaces what an earlier one told, so the facing is cleared
                // first in case this one leads to no boss or animator. With 0, neither `behind`
                // nor `faced` holds.
                v.bossFacing = 0;
                // The way its figure is turned: its front (+z) swung to the right or left.
                if (auto* boss = c->object().getInParent<Drevak::Boss>(); boss && boss->animator) {
                    float x = (boss->animator->object().rotation() * glm::vec3(0, 0, 1)).x;
                    v.bossFacing = x > 0 ? 1 : x < 0 ? -1 : 0;
                }
                // Its pose: rearing for a blow, or dazed.
                eng::SceneObject* who =
                    c->attachedRigidbody() ? &c->attachedRigidbody()->object() : &c->object();
                auto* boss = who->get<Drevak::Boss>();
                eng::Animator* anim = boss ? boss->animator.get() : nullptr;
                v.bossRears = anim && anim->isInState("Attack");
                // The cast gives null for a null pointer or another kind of boss, so `dazed` can
                // hold only for a BossTitan.
                auto* titan = dynamic_cast<Drevak::BossTitan*>(boss);
                v.bossDazed = titan && titan->isStunning;  // the stars over its head
            }
        }
        std::vector<eng::SceneObject*> counted;
        for (auto* c :
             physics->overlapCircleAll(middle, kSight, eng::Layers::mask({"Trap", "Enemy", "Boss"}))) {
            // Lava counts neither as harm nor as an enemy here, so a route has to steer clear of
            // it by position. describe() has no such exception.
            if (c->object().name() == "Lava") continue;
            eng::SceneObject* who = c->attachedRigidbody() ? &c->attachedRigidbody()->object() : &c->object();
            // A fallen enemy is gone from sight even while its body lingers (a burst spider's
            // little ones stay on the map, hidden, until it is cleared).
            if (auto* ai = who->getInChildren<Drevak::AICharacter>(); ai && ai->isDead) continue;
            eng::Bounds2D b = c->bounds();
            glm::vec2 nearest = glm::clamp(middle, b.min, b.max);
            float d = glm::length(nearest - middle);
            if (d < v.harm) {
                v.harm = d;
                // Height of the collider's centre above the feet: a box from y 2 to 3 with the
                // hero at y 1 gives 1.5.
                v.rise = (b.min.y + b.max.y) / 2 - v.pos.y;
                v.harmSide = b.center().x > v.pos.x ? 1 : -1;
            }
            // An enemy is counted once, however many colliders it has.
            if (eng::Layers::name(c->object().layer()) != "Trap" &&
                std::find(counted.begin(), counted.end(), who) == counted.end()) {
                counted.push_back(who);
                ++v.enemies;
            }
        }
        for (auto* c : physics->overlapCircleAll(v.pos, kSight, eng::Layers::mask({"Platform"}))) {
            eng::Bounds2D b = c->bounds();
            // The platform being stood on would give a distance near 0 and hide the next one. It
            // is recognised by its span containing the hero's x and its top lying within 0.1 of
            // the feet.
            bool underfoot = v.pos.x >= b.min.x && v.pos.x <= b.max.x && std::abs(v.pos.y - b.max.y) < 0.1f;
            if (!underfoot) v.ledge = std::min(v.ledge, glm::length(glm::clamp(v.pos, b.min, b.max) - v.pos));
        }
        // A live beam has no collider: it is measured along the line it draws.
        // A harmful thing at `at`: the nearest yet within sight is the one to watch.
        auto noteHarm = [&](glm::vec2 at) {
            // Works on the same three fields as the collider loop above, so harm, rise and
            // harmSide keep describing one and the same thing, the nearest.
            float d = glm::length(at - middle);
            if (d < kSight && d < v.harm) {
                v.harm = d;
                v.rise = at.y - v.pos.y;
                v.harmSide = at.x > v.pos.x ? 1 : -1;
            }
        };
        auto nearBeam = [&](const Drevak::LaserBeam& beam) {
            if (!beam.shown()) return;
            const auto& pts = beam.lineRenderer->positions;
            // Each pair of neighbouring points is a segment, and t is the hero's projection onto
            // it, held between its ends. From (0, 0) to (4, 0) with `middle` at (5, 3), t is
            // 20/16, cut to 1, so the end (4, 0) is noted. A segment of no length takes t = 0 to
            // avoid dividing by zero.
            for (size_t i = 1; i < pts.size(); ++i) {
                glm::vec2 a(pts[i - 1]), b(pts[i]);
                glm::vec2 ab = b - a;
                float t = glm::dot(ab, ab) > 0
                              ? glm::clamp(glm::dot(middle - a, ab) / glm::dot(ab, ab), 0.f, 1.f)
                              : 0;
                noteHarm(a + t * ab);
            }
        };
        for (auto* laser : world.findObjectsOfType<Drevak::TimedLaser>())
            nearBeam(laser->beam);
        for (auto* laser : world.findObjectsOfType<Drevak::ItemLaserSwitch>())
            nearBeam(laser->beam);
        // Arrows in flight toward the hero, and a boss's fire and acid balls: on no harmful
        // layer, but plain to see.
        const eng::LayerMask hero = eng::Layers::mask({"Player"});
        auto nearShot = [&](bool active, const eng::LayerMask& contact, glm::vec2 at) {
            if (active && (contact.bits & hero.bits)) noteHarm(at);
        };
        for (auto* arrow : world.findObjectsOfType<Drevak::Arrow>())
            nearShot(arrow->active, arrow->layerContact, arrow->object().position());
        for (auto* ball : world.findObjectsOfType<Drevak::FireBall>())
            nearShot(ball->active, ball->layerContact, ball->object().position());
        // The witch's beam, from her wand along the line it draws, as soon as its warning shows.
        for (auto* beam : world.findObjectsOfType<Drevak::WitchBeam>()) {
            glm::vec2 a(beam->object().position());
            glm::vec2 along(beam->object().rotation() * glm::vec3(-1, 0, 0));
            // A hero behind the wand is measured to the wand itself, and one 25 units along to the
            // point at 18. `beam` keeps this distance however large, while noteHarm drops anything
            // beyond kSight.
            float t = glm::clamp(glm::dot(middle - a, along), 0.f, kWitchBeamLength);
            glm::vec2 nearest = a + t * along;
            v.beam = std::min(v.beam, glm::length(nearest - middle));
            noteHarm(nearest);
        }
        // A boss's shots in flight: fire balls and spat acid until they burst, fan bullets.
        for (auto* ball : world.findObjectsOfType<Drevak::FireBall>())
            if (ball->active)
                v.shot = std::min(v.shot, glm::length(glm::vec2(ball->object().position()) - middle));
        for (auto* bullet : world.findObjectsOfType<Drevak::Bullet>())
            if (bullet->object().activeInHierarchy())
                v.shot = std::min(v.shot, glm::length(glm::vec2(bullet->object().position()) - middle));
        // A shot out of boss sight reads as 99: one at 35 units makes `shot > 50` hold.
        if (v.shot > kBossSight) v.shot = 99;
    }
    return v;
}

std::string HeroView::describe(eng::World& world) const {
    if (!present) return "no hero";
    std::string what;
    if (auto* physics = eng::Physics2D::of(world)) {
        auto mask = eng::Layers::mask({"Trap", "Enemy", "Boss"});
        for (auto* c : physics->overlapCircleAll(pos + glm::vec2(0, 0.5f), 1.0f, mask))
            what += (what.empty() ? "" : ", ") + c->object().name() + " (" +
                    eng::Layers::name(c->object().layer()) + ")";
    }
    return fmt::format("at x {:.1f}, y {:.1f}; {}", pos.x, pos.y,
                       what.empty() ? "nothing harmful near" : "touching " + what);
}

// Words must be parted by spaces: "x > 12.5 and ground" gives two conditions, while "x>12.5" is
// refused. "and" is optional, since conditions are joined that way anyway. Empty text succeeds and
// adds nothing.
bool Route::parseConds(const std::string& text, std::vector<Cond>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "and") continue;
        Cond c;
        if (word == "ground" || word == "armed" || word == "bare" || word == "rears" || word == "calm" ||
            word == "dazed" || word == "behind" || word == "faced") {
            c.axis = word == "ground"   ? 'g'
                     : word == "armed"  ? 'a'
                     : word == "bare"   ? 'n'
                     : word == "rears"  ? 'R'
                     : word == "calm"   ? 'C'
                     : word == "dazed"  ? 'D'
                     : word == "behind" ? 'k'
                                        : 'f';
        } else if (word == "x" || word == "y" || word == "harm" || word == "rise" || word == "enemies" ||
                   word == "ledge" || word == "boss" || word == "shot" || word == "beam") {
            std::string op;
            if (!(in >> op >> c.value) || (op != ">" && op != "<")) return false;
            // The first letter identifies the value, except that `beam` takes 'w' because 'b' is
            // already `boss`. A new word needs a letter not used here or above; case matters, as
            // 'r' is `rise` and 'R' is `rears`.
            c.axis = word == "beam" ? 'w' : word[0];
            c.greater = op == ">";
        } else {
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// True when all conditions hold, and so true for an empty list: a step without `if` or `when` is
// never held back by it.
bool Route::holds(const std::vector<Cond>& conds, const HeroView& v) {
    for (auto& c : conds) {
        if (c.axis == 'g' || c.axis == 'a' || c.axis == 'n') {
            if (c.axis == 'g' ? !v.ground : c.axis == 'a' ? !v.armed : v.armed) return false;
            continue;
        }
        if (c.axis == 'R' || c.axis == 'C' || c.axis == 'D') {
            if (c.axis == 'R' ? !v.bossRears : c.axis == 'C' ? v.bossRears : !v.bossDazed) return false;
            continue;
        }
        if (c.axis == 'k' || c.axis == 'f') {
            // Behind: the boss is turned away from the hero; faced: turned toward it.
            bool turned = v.bossFacing != 0 && v.bossSide != 0;
            // Facing and side are both 1 for right and -1 for left. A boss to the right (side 1)
            // that looks right (facing 1) has its back to the hero, so equal values mean `behind`
            // and unequal ones `faced`.
            if (!turned || (c.axis == 'k') != (v.bossFacing == v.bossSide)) return false;
            continue;
        }
        float val = c.axis == 'x'   ? v.pos.x
                    : c.axis == 'y' ? v.pos.y
                    : c.axis == 'h' ? v.harm
                    : c.axis == 'r' ? v.rise
                    : c.axis == 'l' ? v.ledge
                    : c.axis == 'b' ? v.boss
                    : c.axis == 'w' ? v.beam
                    : c.axis == 's' ? v.shot
                                    : float(v.enemies);
        // Both comparisons are strict, so a value equal to the limit satisfies neither.
        if ((c.greater ? !(val > c.value) : !(val < c.value))) return false;
    }
    return true;
}

// Stops at the first bad step and names it, counting from 1. Steps are appended to those already
// held, and the ones read before a failure stay.
bool Route::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{}: no route", file.string());
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("steps") || !j["steps"].is_array()) {
        error = fmt::format("{}: not a route (an object with a list \"steps\")", file.string());
        return false;
    }
    int i = 0;
    for (auto& s : j["steps"]) {
        ++i;
        Step st;
        std::string why;
        if (!parseStep(s, st, false, why)) {
            error = fmt::format("{}: step {}: {}", file.string(), i, why);
            return false;
        }
        steps_.push_back(std::move(st));
    }
    return true;
}

// Fills `st` from one JSON step and calls itself for the steps of a `repeat`, with `inner` set to
// forbid a second level. A `repeat` returns early, so keys such as "hold" or "press" beside it are
// not read.
bool Route::parseStep(const nlohmann::json& s, Step& st, bool inner, std::string& why) {
    st.text = s.dump();
    auto bad = [&](std::string w) {
        why = std::move(w);
        return false;
    };
    if (!s.is_object()) return bad("a step is an object");
    if (s.contains("repeat")) {
        if (inner) return bad("a repeat inside a repeat");
        if (!s["repeat"].is_array() || s["repeat"].empty()) return bad("\"repeat\" needs a list of steps");
        for (auto& inside : s["repeat"]) {
            Step in;
            if (!parseStep(inside, in, true, why)) return bad("in \"repeat\": " + why);
            st.repeat.push_back(std::move(in));
        }
        // The condition is required because it is the loop's only way to finish other than running
        // out of time.
        if (!parseConds(s.value("until", ""), st.until) || st.until.empty())
            return bad("a repeat needs an \"until\"");
        st.within = s.value("within", 90.0f);
        return true;
    }
    // "toward", "away" and "toharm" become flags rather than keys, since the side they mean is
    // known only from the view at play time.
    for (auto& k : s.value("hold", nlohmann::json::array())) {
        eng::Key key;
        if (k == "toward")
            st.toward = true;
        else if (k == "toharm")
            st.toharm = true;
        else if (k == "away")
            st.away = true;
        else if (!k.is_string() || !keyNamed(k.get<std::string>(), key))
            return bad("unknown key in \"hold\"");
        else
            st.hold.push_back(key);
    }
    if (s.contains("press") && !keyNamed(s.value("press", ""), st.press))
        return bad("unknown key in \"press\"");
    if (!parseConds(s.value("when", ""), st.when)) return bad("cannot read \"when\"");
    if (!parseConds(s.value("until", ""), st.until)) return bad("cannot read \"until\"");
    if (!parseConds(s.value("if", ""), st.only)) return bad("cannot read \"if\"");
    if (!parseConds(s.value("while", ""), st.keep)) return bad("cannot read \"while\"");
    st.pressSeconds = s.value("pressSeconds", st.pressSeconds);
    st.within = s.value("within", st.within);
    // With neither, play would call the step done after its first frame.
    if (st.press == eng::Key::Unknown && st.until.empty())
        return bad("a step needs a \"press\" or an \"until\"");
    return true;
}

void Route::drive(const HeroView& view, eng::Input& input) {
    drive(view, [&input](eng::Key k, bool down) { down ? input.pressKey(k) : input.releaseKey(k); });
}

// Advances the route by one frame. A finished or stuck route releases the keys on each further
// call, so none stays held down.
void Route::drive(const HeroView& view, const std::function<void(eng::Key, bool)>& setKey) {
    last_ = view;
    if (at_ >= steps_.size() || stuck_) {
        for (auto k : kKeys)
            setKey(k, false);
        return;
    }
    auto next = [&] {
        frames_ = 0;
        // -1 means the press has not begun; from 0 on it counts the frames since it did.
        pressFrames_ = -1;
    };
    const Step& st = steps_[at_];
    if (st.repeat.empty()) {
        // `if` is tested only as a step begins, not while it runs. The recursive call starts the
        // following step in the same frame, so passed-over steps cost no time.
        if (frames_ == 0 && !holds(st.only, view)) {
            ++at_;
            next();
            drive(view, setKey);
            return;
        }
        if (play(st, view, setKey)) {
            ++at_;
            next();
        }
        return;
    }
    // Tested before the inner steps on each frame, so the loop can end in the middle of one, or be
    // passed over entirely if the condition already holds.
    if (holds(st.until, view)) {
        ++at_, inner_ = 0, loopFrames_ = 0;
        next();
        drive(view, setKey);
        return;
    }
    // This limit covers the whole loop, across all its turns; each inner step also has its own
    // `within`, checked in play.
    if (float(++loopFrames_) * kFrame > st.within) {
        stuck_ = true;
        return;
    }
    // Steps whose `if` fails are passed over; a turn of the loop in which every one fails
    // waits a frame.
    for (size_t tried = 0; frames_ == 0 && tried < st.repeat.size() && !holds(st.repeat[inner_].only, view);
         ++tried)
        inner_ = (inner_ + 1) % st.repeat.size();
    // A full turn without a match brings inner_ back to where it was. The wait still counts in
    // loopFrames_, so it cannot outlast the loop's `within`.
    if (frames_ == 0 && !holds(st.repeat[inner_].only, view)) {
        for (auto k : kKeys)
            setKey(k, false);
        return;
    }
    // A step ends early once its `while` no longer holds: a hero disarmed on the way to the
    // boss goes for a weapon at once.
    const Step& in = st.repeat[inner_];
    if ((frames_ > 0 && !in.keep.empty() && !holds(in.keep, view)) || play(in, view, setKey)) {
        inner_ = (inner_ + 1) % st.repeat.size();
        next();
    }
}

bool Route::play(const Step& st, const HeroView& view, const std::function<void(eng::Key, bool)>& setKey) {
    bool pressing = false;
    if (st.press != eng::Key::Unknown) {
        // `when` only has to hold once: after that the press runs its full length whatever the
        // view shows. With pressSeconds 0.1 the key is down for frames 0 to 5 and up on the next,
        // which is when the press counts as done.
        if (pressFrames_ < 0 && holds(st.when, view)) pressFrames_ = 0;
        if (pressFrames_ >= 0 && float(pressFrames_) * kFrame < st.pressSeconds) pressing = true;
        if (pressFrames_ >= 0) ++pressFrames_;
    }
    // The first flag set wins, in the order toward, away, toharm. The side is read anew each
    // frame, so the hero turns round when the boss passes; 0 presses neither direction.
    const int side = st.toward ? view.bossSide : st.away ? -view.bossSide : st.toharm ? view.harmSide : 0;
    for (auto k : kKeys) {
        bool down =
            std::find(st.hold.begin(), st.hold.end(), k) != st.hold.end() || (pressing && k == st.press);
        down = down || (side > 0 && k == eng::Key::Right) || (side < 0 && k == eng::Key::Left);
        // Keys are set whether down or up, which lets go of those the previous step left pressed.
        setKey(k, down);
    }
    ++frames_;
    bool pressedDone = st.press == eng::Key::Unknown || (pressFrames_ >= 0 && !pressing);
    // A step with both a press and an `until` needs both: the key pressed and released, and the
    // condition true in this frame's view.
    bool done = st.until.empty() ? pressedDone : pressedDone && holds(st.until, view);
    if (st.press != eng::Key::Unknown && !st.until.empty() && pressFrames_ < 0) done = false;
    // A step that completes on the very frame its time runs out still counts as done. Otherwise
    // the whole route is stuck, even from within a `repeat`.
    if (!done && float(frames_) * kFrame > st.within) stuck_ = true;
    return done;
}

std::vector<int> Route::authoredMaps(const std::filesystem::path& levelDir) {
    std::vector<int> maps;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(levelDir, ec)) {
        std::string name = e.path().filename().string();
        int n = 0;
        char tail[8] = {};
        // The scan alone is too lenient, so the name is rebuilt from the number and compared:
        // "Level 07.tmx" and "Level 7.tmx.bak" both scan as 7 but differ from "Level 7.tmx".
        if (std::sscanf(name.c_str(), "Level %d.tm%1s", &n, tail) == 2 && n > 0 &&
            name == "Level " + std::to_string(n) + ".tmx")
            maps.push_back(n);
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

// Steps are numbered from 1, as in load's errors, and the position is that of the last view given
// to drive.
std::string Route::where() const {
    if (at_ >= steps_.size())
        return fmt::format("the route ended with the hero at x {:.1f}, y {:.1f}", last_.pos.x, last_.pos.y);
    if (!steps_[at_].repeat.empty())
        return fmt::format("route step {} (repeating, its step {} {}) {} with the hero at x {:.1f}, y {:.1f}",
                           at_ + 1, inner_ + 1, steps_[at_].repeat[inner_].text,
                           stuck_ ? "did not finish in time" : "was still running", last_.pos.x, last_.pos.y);
    return fmt::format("route step {} {} {} with the hero at x {:.1f}, y {:.1f}", at_ + 1, steps_[at_].text,
                       stuck_ ? "did not finish in time" : "was still running", last_.pos.x, last_.pos.y);
}
