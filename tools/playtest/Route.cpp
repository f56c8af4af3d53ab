#include "Route.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStill = 0.05f;  ///< units per second of vertical speed that count as standing
constexpr float kSight = 10;     ///< how far the hero looks for harm and enemies

/// Units from `p` to the nearest point of a live beam's line; `far` when it is off.
float beamDistance(const Drevak::LaserBeam& beam, glm::vec2 p, float far) {
    eng::LineRenderer* line = beam.lineRenderer.get();
    if (!beam.shown() || !line || line->positionCount() < 2) return far;
    float best = far;
    for (int i = 0; i + 1 < line->positionCount(); ++i) {
        glm::vec2 a(line->positions[size_t(i)]), b(line->positions[size_t(i) + 1]);
        glm::vec2 ab = b - a;
        float t = glm::dot(ab, ab) > 0 ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
        best = std::min(best, glm::length(a + t * ab - p));
    }
    return best;
}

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

HeroView HeroView::of(eng::SceneObject* hero, eng::World& world) {
    HeroView v;
    if (!hero) return v;
    v.present = true;
    v.pos = glm::vec2(hero->position());
    auto* body = hero->getInChildren<eng::Rigidbody2D>();
    v.ground = body && std::abs(body->velocity().y) < kStill;
    if (auto* physics = eng::Physics2D::of(world)) {
        glm::vec2 middle = v.pos + glm::vec2(0, 0.9f);
        std::vector<eng::SceneObject*> counted;
        for (auto* c :
             physics->overlapCircleAll(middle, kSight, eng::Layers::mask({"Trap", "Enemy", "Boss"}))) {
            if (c->object().name() == "Lava") continue;
            eng::SceneObject* who = c->attachedRigidbody() ? &c->attachedRigidbody()->object() : &c->object();
            // A fallen enemy is gone from sight even while its body lingers (a burst spider's
            // little ones stay on the map, hidden, until it is cleared).
            if (auto* ai = who->getInChildren<Drevak::AICharacter>(); ai && ai->isDead) continue;
            eng::Bounds2D b = c->bounds();
            glm::vec2 nearest = glm::clamp(middle, b.min, b.max);
            v.harm = std::min(v.harm, glm::length(nearest - middle));
            // An enemy is counted once, however many colliders it has.
            if (eng::Layers::name(c->object().layer()) != "Trap" &&
                std::find(counted.begin(), counted.end(), who) == counted.end()) {
                counted.push_back(who);
                ++v.enemies;
            }
        }
    }
    // A beam has no body: its line is what a player sees.
    glm::vec2 middle = v.pos + glm::vec2(0, 0.9f);
    for (auto* laser : world.findObjectsOfType<Drevak::TimedLaser>()) {
        float d = beamDistance(laser->beam, middle, 99);
        if (d <= kSight) v.harm = std::min(v.harm, d);
    }
    for (auto* laser : world.findObjectsOfType<Drevak::ItemLaserSwitch>()) {
        float d = beamDistance(laser->beam, middle, 99);
        if (d <= kSight) v.harm = std::min(v.harm, d);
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

bool Route::parseConds(const std::string& text, std::vector<Cond>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "and") continue;
        Cond c;
        if (word == "ground") {
            c.axis = 'g';
        } else if (word == "x" || word == "y" || word == "harm" || word == "enemies") {
            std::string op;
            if (!(in >> op >> c.value) || (op != ">" && op != "<")) return false;
            c.axis = word[0];
            c.greater = op == ">";
        } else {
            return false;
        }
        out.push_back(c);
    }
    return true;
}

bool Route::holds(const std::vector<Cond>& conds, const HeroView& v) {
    for (auto& c : conds) {
        if (c.axis == 'g' && !v.ground) return false;
        float val = c.axis == 'x'   ? v.pos.x
                    : c.axis == 'y' ? v.pos.y
                    : c.axis == 'h' ? v.harm
                                    : float(v.enemies);
        if (c.axis != 'g' && (c.greater ? !(val > c.value) : !(val < c.value))) return false;
    }
    return true;
}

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
        st.text = s.dump();
        auto bad = [&](std::string why) {
            error = fmt::format("{}: step {}: {}", file.string(), i, why);
            return false;
        };
        for (auto& k : s.value("hold", nlohmann::json::array())) {
            eng::Key key;
            if (!k.is_string() || !keyNamed(k.get<std::string>(), key)) return bad("unknown key in \"hold\"");
            st.hold.push_back(key);
        }
        if (s.contains("press") && !keyNamed(s.value("press", ""), st.press))
            return bad("unknown key in \"press\"");
        if (!parseConds(s.value("when", ""), st.when)) return bad("cannot read \"when\"");
        if (!parseConds(s.value("until", ""), st.until)) return bad("cannot read \"until\"");
        st.pressSeconds = s.value("pressSeconds", st.pressSeconds);
        st.within = s.value("within", st.within);
        if (st.press == eng::Key::Unknown && st.until.empty())
            return bad("a step needs a \"press\" or an \"until\"");
        steps_.push_back(std::move(st));
    }
    return true;
}

void Route::drive(const HeroView& view, eng::Input& input) {
    drive(view, [&input](eng::Key k, bool down) { down ? input.pressKey(k) : input.releaseKey(k); });
}

void Route::drive(const HeroView& view, const std::function<void(eng::Key, bool)>& setKey) {
    last_ = view;
    if (at_ >= steps_.size() || stuck_) {
        for (auto k : kKeys)
            setKey(k, false);
        return;
    }
    Step& st = steps_[at_];
    bool pressing = false;
    if (st.press != eng::Key::Unknown) {
        if (pressFrames_ < 0 && holds(st.when, view)) pressFrames_ = 0;
        if (pressFrames_ >= 0 && float(pressFrames_) * kFrame < st.pressSeconds) pressing = true;
        if (pressFrames_ >= 0) ++pressFrames_;
    }
    for (auto k : kKeys)
        setKey(k,
               std::find(st.hold.begin(), st.hold.end(), k) != st.hold.end() || (pressing && k == st.press));
    ++frames_;
    bool pressedDone = st.press == eng::Key::Unknown || (pressFrames_ >= 0 && !pressing);
    bool done = st.until.empty() ? pressedDone : pressedDone && holds(st.until, view);
    if (st.press != eng::Key::Unknown && !st.until.empty() && pressFrames_ < 0) done = false;
    if (done) {
        ++at_;
        frames_ = 0;
        pressFrames_ = -1;
    } else if (float(frames_) * kFrame > st.within) {
        stuck_ = true;
    }
}

std::vector<int> Route::authoredMaps(const std::filesystem::path& levelDir) {
    std::vector<int> maps;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(levelDir, ec)) {
        std::string name = e.path().filename().string();
        int n = 0;
        char tail[8] = {};
        if (std::sscanf(name.c_str(), "Level %d.tm%1s", &n, tail) == 2 && n > 0 &&
            name == "Level " + std::to_string(n) + ".tmx")
            maps.push_back(n);
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::string Route::where() const {
    if (at_ >= steps_.size())
        return fmt::format("the route ended with the hero at x {:.1f}, y {:.1f}", last_.pos.x, last_.pos.y);
    return fmt::format("route step {} {} {} with the hero at x {:.1f}, y {:.1f}", at_ + 1, steps_[at_].text,
                       stuck_ ? "did not finish in time" : "was still running", last_.pos.x, last_.pos.y);
}
