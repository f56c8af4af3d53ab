#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/PoseBinding.h"
#include "engine/scene/Fields.h"

namespace eng {

/// Plays one named clip at a time on its object, with no state machine: the show and
/// hide clips of screens and popups, and small effects ("CoinOn", "Door_Open"). A clip
/// that does not loop holds its last frame and stops playing. Events go by name to this
/// object's receiving components.
class ClipPlayer final : public AnimatedComponent {
public:
    struct NamedClip {
        std::string name;
        Asset<AnimationClip> clip;
        void describe(Fields& f) {
            f("name", name);
            f("clip", clip);
        }
    };
    std::vector<NamedClip> clips;
    std::string defaultClip;  ///< played when the object first runs, if set
    bool playAutomatically = false;
    float speed = 1;

    void describe(Fields& f) override;
    void onStart() override;

    /// Adds (or replaces) a clip under a name; an empty name takes the clip's own.
    void addClip(std::shared_ptr<AnimationClip> clip, std::string_view name = {});
    /// The clip of a name, or null.
    AnimationClip* clip(std::string_view name) const;
    /// Plays a clip from its start, stopping the one playing. False when unknown.
    bool play(std::string_view name);
    /// Stops, leaving the pose where it is.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    /// Seconds into the current clip (unwrapped).
    float time() const { return float(time_); }

    void advance(float delta) override;

private:
    const NamedClip* findClip(std::string_view name) const;

    std::string current_;
    std::shared_ptr<AnimationClip> playingClip_;
    double time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;  ///< sample the start before any time passes
    PoseBinding pose_;
    bool bound_ = false;
};

}  // namespace eng
