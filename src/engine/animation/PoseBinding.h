#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace eng {

class Component;
class SceneObject;

/// Binds the curves of clips to the objects below one animated root, once per clip, and
/// blends samples of several clips into one pose each frame.
///
/// Each distinct (object, property) that any bound clip animates is one channel. A frame
/// is built layer by layer: within a layer the samples of its states are weighted (a
/// cross-fade), and a layer replaces the layers below it for the channels it animates, in
/// proportion to its weight. A channel that no clip animates this frame is left alone,
/// except that it returns to its rest value (as it was when bound) once when the last
/// clip stops animating it.
class PoseBinding {
public:
    /// Forgets every binding; clips bind again below this root when next sampled.
    void reset(SceneObject* root);
    SceneObject* root() const { return root_.get(); }

    /// Binds a clip's curves (cached by clip, which must outlive the binding): the channel of each curve, -1
    /// when its target is missing (logged once).
    const std::vector<int>& bind(const AnimationClip& clip);

    void beginFrame();
    void beginLayer();
    /// Adds a clip's values at `time` seconds (already wrapped or clamped) with a weight.
    void sample(const AnimationClip& clip, float time, float weight);
    /// Merges the layer over the layers below it; layer 0 should pass weight 1.
    void endLayer(float weight);
    /// Writes the blended pose to the objects.
    void apply();
    /// Writes every channel's rest value back (a rebind or a reset to the set-up pose).
    void restoreRest();

    size_t channelCount() const { return channels_.size(); }

private:
    enum class Kind : uint8_t { Transform, Float, Bool, ColorPart };
    struct Channel {
        Kind kind = Kind::Transform;
        int group = -1;  ///< transform or colour group
        int part = 0;    ///< slot within the group
        float rest = 0;
        float value = 0;  ///< blended value of this frame
        float cover = 0;  ///< how much of this frame's value comes from clips, 0..1
        float layerSum = 0, layerCover = 0;
        bool wasCovered = false;
        Ref<Component> component;
        Animatable* target = nullptr;  ///< valid while `component` lives
        std::string property;
    };
    /// The transform channels of one object: position xyz, euler xyz, scale xyz, active.
    struct TransformGroup {
        Ref<SceneObject> object;
        int channel[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        glm::vec3 lastEuler{0};  ///< what we wrote, to avoid decomposing our own rotation
        uint64_t versionAfterWrite = 0;
    };
    struct ColorGroup {
        Ref<Component> component;
        Animatable* target = nullptr;
        std::string property;
        int channel[4] = {-1, -1, -1, -1};
    };

    int channelFor(const AnimationClip& clip, const AnimationCurve& curve);
    void write(bool restOnly);

    Ref<SceneObject> root_;
    std::vector<Channel> channels_;
    std::vector<TransformGroup> transforms_;
    std::vector<ColorGroup> colors_;
    std::unordered_map<std::string, int> channelByKey_;
    std::unordered_map<const AnimationClip*, std::vector<int>> clips_;
};

/// The sample time of a clip for an unwrapped play time in seconds: wrapped when it
/// loops, held at the end when it does not.
float clipSampleTime(const AnimationClip& clip, double playTime, bool loop);

/// Calls `fire` for each event whose time lies in the play time range [from, to) (unwrapped
/// seconds), once per loop, in order. A frame that jumps over an event still fires it.
template <class Fire>
void forEachEventIn(const AnimationClip& clip, double from, double to, bool loop, Fire&& fire) {
    if (clip.events.empty() || to <= from) return;
    double len = clip.length;
    if (!loop) {
        for (auto& e : clip.events) {
            double t = e.time < len ? e.time : len;
            if (t >= from && t < to) fire(e);
        }
        return;
    }
    constexpr int kMaxLoopsPerFrame = 64;  // a tiny clip at high speed must not stall a frame
    long first = long(from / len), last = long(to / len);
    if (last - first > kMaxLoopsPerFrame) first = last - kMaxLoopsPerFrame;
    for (long n = first; n <= last; ++n)
        for (auto& e : clip.events) {
            double t = double(n) * len + (e.time < len ? e.time : len);
            if (t >= from && t < to) fire(e);
        }
}

/// Sends an animation event by name to every receiving component of the object; returns
/// whether any handled it.
bool dispatchAnimationEvent(SceneObject& object, const AnimationEvent& event);

}  // namespace eng
