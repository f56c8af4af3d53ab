/*
 * Keeps a play time for one clip and turns it into events and a pose. play() picks a named clip
 * and rewinds; each advance() then moves the time, fires the events passed, and only then samples
 * and writes the pose through PoseBinding. Event receivers may call back into the player, so
 * advance() checks its state again before posing.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Log.h"

namespace eng {

void ClipPlayer::describe(Fields& f) {
    f("clips", clips);
    f("defaultClip", defaultClip);
    f("playAutomatically", playAutomatically);
    f("speed", speed);
    f("unscaledTime", unscaledTime);
}

void ClipPlayer::onStart() {
    // A clip already playing before the start is not replaced by the default one.
    if (playAutomatically && !defaultClip.empty() && !playing_) play(defaultClip);
}

const ClipPlayer::NamedClip* ClipPlayer::findClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name && c.clip) return &c;
    return nullptr;
}

void ClipPlayer::addClip(std::shared_ptr<AnimationClip> c, std::string_view name) {
    if (!c) return;
    std::string n = name.empty() ? c->name : std::string(name);
    for (auto& nc : clips)
        if (nc.name == n) {
            nc.clip.ptr = c;
            nc.clip.path = c->name;
            return;
        }
    NamedClip nc;
    nc.name = n;
    nc.clip.path = c->name;
    nc.clip.ptr = std::move(c);
    clips.push_back(std::move(nc));
}

AnimationClip* ClipPlayer::clip(std::string_view name) const {
    auto* c = findClip(name);
    return c ? c->clip.get() : nullptr;
}

bool ClipPlayer::play(std::string_view name) {
    auto* c = findClip(name);
    if (!c) {
        log::warn("{}: the clip player has no clip \"{}\"", object().path(), name);
        return false;
    }
    current_ = c->name;
    playingClip_ = std::static_pointer_cast<AnimationClip>(c->clip.ptr);
    time_ = 0;
    playing_ = true;
    fresh_ = true;
    return true;
}

void ClipPlayer::stop() {
    playing_ = false;
}

void ClipPlayer::advance(float delta) {
    if (!playing_ || !playingClip_) return;
    if (!bound_) {
        pose_.reset(owner());
        bound_ = true;
    }
    auto clip = playingClip_;  // an event may play another clip
    double before = time_;
    // With speed 2 and delta 0.25, the first advance after play() stays at 0 and the second covers
    // [0, 0.5); an event at 0.5 waits for the next one.
    if (!fresh_) time_ += double(delta) * speed;
    fresh_ = false;
    double after = time_;
    // Events in [before, after); the first frame shows the start and moves no time.
    Ref<ClipPlayer> self(this);
    forEachEventIn(*clip, before, after, clip->loop, [&](const AnimationEvent& e) {
        if (self && playingClip_ == clip) dispatchAnimationEvent(object(), e);
    });
    // The time differs from `after` when a receiver restarted this same clip.
    if (!self || playingClip_ != clip || time_ != after) return;
    pose_.beginFrame();
    pose_.beginLayer();
    pose_.sample(*clip, clipSampleTime(*clip, time_, clip->loop), 1);
    pose_.endLayer(1);
    pose_.apply();
    // Cleared after apply(), so the end pose is written first.
    if (!clip->loop && time_ >= clip->length) playing_ = false;
}

}  // namespace eng
