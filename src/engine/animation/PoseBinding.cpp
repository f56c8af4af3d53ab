/*
 * Resolves animation curves to channels on scene objects and components, mixes weighted samples
 * into those channels, and writes the result back. A frame runs beginFrame(), then beginLayer(),
 * sample() and endLayer() for each layer from the bottom up, then apply(). Binding happens on the
 * first sample of a clip and records each target's current value as its rest value. Channels refer
 * to their groups, and groups to their channels, by index, so these lists only grow until reset()
 * clears them together.
 */
#include "engine/animation/PoseBinding.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {

// The slot numbers index TransformGroup::channel and must agree with readTransform() and write():
// 0-2 position, 3-5 euler, 6-8 scale, 9 active. -1 sends the curve to the component lookup.
int transformSlot(CurveProperty p) {
    switch (p) {
        case CurveProperty::PositionX:
            return 0;
        case CurveProperty::PositionY:
            return 1;
        case CurveProperty::PositionZ:
            return 2;
        case CurveProperty::EulerX:
            return 3;
        case CurveProperty::EulerY:
            return 4;
        case CurveProperty::EulerZ:
            return 5;
        case CurveProperty::ScaleX:
            return 6;
        case CurveProperty::ScaleY:
            return 7;
        case CurveProperty::ScaleZ:
            return 8;
        case CurveProperty::Active:
            return 9;
        case CurveProperty::Component:
            break;
    }
    return -1;
}

float readTransform(const SceneObject& o, int slot) {
    if (slot < 3) return o.localPosition()[slot];
    if (slot < 6) return o.localEuler()[slot - 3];
    if (slot < 9) return o.localScale()[slot - 6];
    return o.activeSelf() ? 1.f : 0.f;
}

/// "color.a" → ("color", 3); anything else → (name, -1).
std::pair<std::string_view, int> colorPart(std::string_view name) {
    // The size test demands a non-empty base name. A suffix outside "rgba", as in "size.x", leaves
    // the name whole.
    if (name.size() > 2 && name[name.size() - 2] == '.') {
        static constexpr std::string_view parts = "rgba";
        auto i = parts.find(name.back());
        if (i != std::string_view::npos) return {name.substr(0, name.size() - 2), int(i)};
    }
    return {name, -1};
}

float colorAt(const Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}
void setColorAt(Color& c, int i, float v) {
    (i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a) = v;
}

}  // namespace

// Rest values are dropped without being written back, so call restoreRest() first if the objects
// should return to them.
void PoseBinding::reset(SceneObject* root) {
    root_ = root;
    channels_.clear();
    transforms_.clear();
    colors_.clear();
    channelByKey_.clear();
    clips_.clear();
}

// The result runs parallel to clip.curves. Failed curves are cached as -1 too, which is why their
// warnings are not repeated on each frame.
const std::vector<int>& PoseBinding::bind(const AnimationClip& clip) {
    auto it = clips_.find(&clip);
    if (it != clips_.end()) return it->second;
    std::vector<int> map;
    map.reserve(clip.curves.size());
    for (auto& curve : clip.curves)
        map.push_back(channelFor(clip, curve));
    return clips_.emplace(&clip, std::move(map)).first->second;
}

int PoseBinding::channelFor(const AnimationClip& clip, const AnimationCurve& curve) {
    SceneObject* root = root_.get();
    if (!root) return -1;
    SceneObject* obj = curve.path.empty() ? root : root->find(curve.path);
    if (!obj) {
        log::warn("{}: the clip \"{}\" animates \"{}\", which is not below it", root->path(), clip.name,
                  curve.path);
        return -1;
    }
    int slot = transformSlot(curve.property);
    // Clips that animate the same target build the same key and so share one channel, which is
    // what lets their samples blend. It also keeps the rest value from the first binding, not one
    // read halfway through an animation.
    std::string key =
        fmt::format("{}|{}|{}|{}", Ref<SceneObject>(obj).key(), slot, curve.component, curve.propertyName);
    if (auto k = channelByKey_.find(key); k != channelByKey_.end()) return k->second;

    Channel ch;
    if (slot >= 0) {
        int g = -1;
        for (size_t i = 0; i < transforms_.size(); ++i)
            if (transforms_[i].object.get() == obj) g = int(i);
        if (g < 0) {
            transforms_.push_back({});
            transforms_.back().object = obj;
            g = int(transforms_.size() - 1);
        }
        ch.kind = Kind::Transform;
        ch.group = g;
        ch.part = slot;
        ch.rest = readTransform(*obj, slot);
        // This is the index `ch` gets when it is pushed at the end, so nothing may be added to
        // channels_ in between.
        transforms_[g].channel[slot] = int(channels_.size());
    } else {
        // The first component of the object (of the named type, when given) that knows
        // the property.
        auto [base, part] = colorPart(curve.propertyName);
        for (auto& c : obj->components()) {
            if (!curve.component.empty() && c->typeName() != curve.component) continue;
            auto* a = dynamic_cast<Animatable*>(c.get());
            if (!a) continue;
            float f;
            bool b;
            Color col;
            // A colour part is tried first: "color.a" asks for the colour "color" and keeps part
            // 3. If the component has no such colour, the full name is still tried as a float and
            // then as a bool.
            if (part >= 0 && a->getAnimatedColor(base, col)) {
                ch.kind = Kind::ColorPart;
                ch.rest = colorAt(col, part);
                ch.part = part;
                // Parts of one colour on one component share a group, so write() can set them with
                // a single call.
                int g = -1;
                for (size_t i = 0; i < colors_.size(); ++i)
                    if (colors_[i].component.get() == c.get() && colors_[i].property == base) g = int(i);
                if (g < 0) {
                    colors_.push_back({c.get(), a, std::string(base), {-1, -1, -1, -1}});
                    g = int(colors_.size() - 1);
                }
                ch.group = g;
                colors_[g].channel[part] = int(channels_.size());
            } else if (a->getAnimatedFloat(curve.propertyName, f)) {
                ch.kind = Kind::Float;
                ch.rest = f;
            } else if (a->getAnimatedBool(curve.propertyName, b)) {
                ch.kind = Kind::Bool;
                ch.rest = b ? 1.f : 0.f;
            } else {
                continue;
            }
            ch.component = c.get();
            ch.target = a;
            ch.property = curve.propertyName;
            break;
        }
        // Only a matching component sets the target, so nothing has been added to the groups or
        // channels here.
        if (!ch.target) {
            log::warn("{}: clip \"{}\": no {} on \"{}\" has the animated property \"{}\"", root->path(),
                      clip.name, curve.component.empty() ? std::string("component") : curve.component,
                      obj->path(), curve.propertyName);
            return -1;
        }
    }
    ch.value = ch.rest;
    channels_.push_back(std::move(ch));
    int index = int(channels_.size() - 1);
    channelByKey_.emplace(std::move(key), index);
    return index;
}

// wasCovered is kept, since write() needs it to notice channels released since the last frame.
void PoseBinding::beginFrame() {
    for (auto& c : channels_) {
        c.value = c.rest;
        c.cover = 0;
    }
}

void PoseBinding::beginLayer() {
    for (auto& c : channels_)
        c.layerSum = c.layerCover = 0;
}

void PoseBinding::sample(const AnimationClip& clip, float time, float weight) {
    if (weight <= 0) return;
    // Binding may append channels in the middle of a frame. They start at their rest value with
    // zero sums, so they need no beginFrame() of their own.
    const auto& map = bind(clip);
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] < 0) continue;
        Channel& c = channels_[map[i]];
        // A cross-fade of 10 at weight 0.25 and 20 at weight 0.75 gives a sum of 17.5 and a cover
        // of 1.
        c.layerSum += weight * clip.curves[i].sample(time);
        c.layerCover += weight;
    }
}

void PoseBinding::endLayer(float weight) {
    if (weight <= 0) return;
    for (auto& c : channels_) {
        if (c.layerCover <= 0) continue;
        float cover = std::min(c.layerCover, 1.f);
        // Dividing by the cover gives the layer's own average, and the cover then limits how far
        // the value moves. One sample of 10 at weight 0.5 has sum 5 and cover 0.5: the average is
        // 10, and under a full layer a value of 2 moves halfway, to 6.
        float layerValue = c.layerSum / c.layerCover;
        float w = std::min(weight, 1.f) * cover;
        c.value += (layerValue - c.value) * w;
        c.cover = std::max(c.cover, w);
    }
}

void PoseBinding::apply() {
    write(false);
}

void PoseBinding::restoreRest() {
    // Full cover makes write() treat each channel as animated, so the rest value is written even
    // where no clip was active. Clearing wasCovered afterwards keeps the next apply() from writing
    // it again as a release.
    for (auto& c : channels_) {
        c.value = c.rest;
        c.cover = 1;
    }
    write(true);
    for (auto& c : channels_)
        c.wasCovered = false;
}

void PoseBinding::write(bool restOnly) {
    // Which channels to write this time: those animated now, and those just released.
    auto live = [&](Channel& c, float& v) {
        // Call this at most once per channel in a write, because it updates wasCovered. A channel
        // covered last frame but not now returns true with its rest value, and on the next frame
        // returns false.
        bool covered = c.cover > 0;
        bool write = covered || c.wasCovered;
        if (!restOnly) c.wasCovered = covered;
        v = covered ? c.value : c.rest;
        return write;
    };
    for (auto& g : transforms_) {
        SceneObject* o = g.object.get();
        if (!o) continue;
        float v[10];
        bool any[4] = {false, false, false, false};
        bool w[10] = {};
        for (int s = 0; s < 10; ++s) {
            if (g.channel[s] < 0) continue;
            w[s] = live(channels_[g.channel[s]], v[s]);
            // The four flags stand for position, euler, scale and active, so a setter runs only if
            // one of its own slots is written.
            if (w[s]) any[s < 3 ? 0 : s < 6 ? 1 : s < 9 ? 2 : 3] = true;
        }
        if (any[0]) {
            // Starting from the current value keeps the axes that no curve animates.
            glm::vec3 p = o->localPosition();
            for (int s = 0; s < 3; ++s)
                if (w[s]) p[s] = v[s];
            o->setLocalPosition(p);
        }
        if (any[1]) {
            // Our own last rotation is exact; decompose only when someone else moved it.
            glm::vec3 e = o->transformVersion() == g.versionAfterWrite ? g.lastEuler : o->localEuler();
            for (int s = 3; s < 6; ++s)
                if (w[s]) e[s - 3] = v[s];
            o->setLocalEuler(e);
            g.lastEuler = e;
        }
        if (any[2]) {
            glm::vec3 sc = o->localScale();
            for (int s = 6; s < 9; ++s)
                if (w[s]) sc[s - 6] = v[s];
            o->setLocalScale(sc);
        }
        // Read after all three setters, so the version they leave behind is the one compared on
        // the next write.
        g.versionAfterWrite = o->transformVersion();
        if (any[3]) o->setActive(v[9] > 0.5f);
    }
    for (auto& c : channels_) {
        // The other kinds go through their groups; passing them to live() here would use up their
        // release early.
        if (c.kind != Kind::Float && c.kind != Kind::Bool) continue;
        float v;
        // live() comes first so that the cover state moves on even when the component is gone; the
        // component test then guards the use of `target`.
        if (!live(c, v) || !c.component) continue;
        if (c.kind == Kind::Float)
            c.target->setAnimatedFloat(c.property, v);
        else
            c.target->setAnimatedBool(c.property, v > 0.5f);
    }
    for (auto& g : colors_) {
        bool any = false;
        float v[4];
        bool w[4] = {};
        // There is no early exit: live() has to run for each bound part to keep its state current.
        for (int i = 0; i < 4; ++i)
            if (g.channel[i] >= 0 && (w[i] = live(channels_[g.channel[i]], v[i]))) any = true;
        if (!any || !g.component) continue;
        Color col;
        // Reads the present colour so that parts without a curve, such as the alpha under an "r"
        // curve, keep their value.
        g.target->getAnimatedColor(g.property, col);
        for (int i = 0; i < 4; ++i)
            if (w[i]) setColorAt(col, i, v[i]);
        g.target->setAnimatedColor(g.property, col);
    }
}

float clipSampleTime(const AnimationClip& clip, double t, bool loop) {
    // For a clip of length 1, a play time of 2.5 gives 0.5 when looping and 1 when not. A looping
    // clip at exactly 1 is back at 0.
    if (t <= 0) return 0;
    if (!loop) return t < clip.length ? float(t) : clip.length;
    return float(std::fmod(t, double(clip.length)));
}

bool dispatchAnimationEvent(SceneObject& object, const AnimationEvent& event) {
    bool handled = false;
    // A receiver may add or remove components; walk by index over a snapshot of refs.
    std::vector<Ref<Component>> targets;
    for (auto& c : object.components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) targets.emplace_back(c.get());
    // The enabled state is tested just before each call, so a receiver can switch off a later one.
    // `|=` does not short-circuit, so one receiver handling the event does not stop the rest.
    for (auto& r : targets)
        if (Component* c = r.get())
            if (c->enabled())
                handled |=
                    dynamic_cast<AnimationEventReceiver*>(c)->onAnimationEvent(event.function, event.arg);
    if (!handled) log::debug("{}: the animation event \"{}\" has no receiver", object.path(), event.function);
    return handled;
}

}  // namespace eng
