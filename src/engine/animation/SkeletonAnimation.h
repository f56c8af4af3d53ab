#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/PoseBinding.h"

namespace eng {

class Skeleton;

/// Plays the rig's named animations on the Skeleton of its object without an animator,
/// on tracks: track 0 is the base, a higher track replaces the lower ones for the bones
/// it animates. Events go by name to this object's receiving components.
class SkeletonAnimation final : public AnimatedComponent {
public:
    std::string animationName;  ///< started on track 0 when the object first runs
    bool loop = true;
    float timeScale = 1;   ///< 0 stops, 2 doubles
    float defaultMix = 0;  ///< seconds of cross-fade between animations on a track

    /// Each time an animation finishes a play-through (each loop, or its end): the track
    /// and the animation's name.
    std::function<void(int track, const std::string& name)> onComplete;

    void describe(Fields& f) override;
    void onStart() override;

    /// Plays an animation on a track at once (fading over `defaultMix`). False, and the
    /// track unchanged, when the rig has no such animation.
    bool setAnimation(int track, std::string_view name, bool loop);
    /// Queues an animation to follow the track's current one: after it has played
    /// through once plus `delay` seconds (negative: that much earlier). Plays at once on
    /// an empty track.
    bool addAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    /// The animation on a track, empty when none.
    std::string_view currentAnimation(int track = 0) const;
    /// Seconds played of the track's current animation (unwrapped).
    float trackTime(int track = 0) const;

    void advance(float delta) override;

private:
    struct Entry {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        bool loop = false;
        float delay = 0;
        double time = 0;
    };
    struct Track {
        std::optional<Entry> current, previous;
        float mixDuration = 0, mixElapsed = 0;
        std::deque<Entry> queue;
        int completions = 0;
    };
    Skeleton* skeleton() const;
    std::shared_ptr<AnimationClip> find(std::string_view name) const;
    void start(int track, Entry e);

    std::vector<Track> tracks_;
    PoseBinding pose_;
    bool bound_ = false;
    bool started_ = false;
};

}  // namespace eng
