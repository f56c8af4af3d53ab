/*
 * Moves the entries on each track through time, reports their events and play-throughs, and blends
 * them into one pose. Names are resolved to clips through the rig of the Skeleton on the same
 * object, and a new entry takes a track through start(), either at once or from the track's queue.
 * advance() makes two passes: the first moves time, runs the callbacks and starts queued entries,
 * and the second samples what the tracks then hold.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"

namespace eng {

void SkeletonAnimation::describe(Fields& f) {
    f("animationName", animationName);
    f("loop", loop);
    f("timeScale", timeScale);
    f("defaultMix", defaultMix);
    f("unscaledTime", unscaledTime);
}

Skeleton* SkeletonAnimation::skeleton() const {
    return object().get<Skeleton>();
}

std::shared_ptr<AnimationClip> SkeletonAnimation::find(std::string_view name) const {
    Skeleton* s = skeleton();
    if (!s || !s->rigData()) return nullptr;
    auto& a = s->rigData()->animations;
    auto it = a.find(name);
    return it == a.end() ? nullptr : it->second;
}

void SkeletonAnimation::onStart() {
    // An animation already on track 0 wins over animationName, so code that called setAnimation
    // earlier keeps its choice.
    if (!started_ && !animationName.empty() && currentAnimation(0).empty())
        setAnimation(0, animationName, loop);
    started_ = true;
}

void SkeletonAnimation::start(int track, Entry e) {
    if (int(tracks_.size()) <= track) tracks_.resize(size_t(track) + 1);
    Track& t = tracks_[track];
    // The outgoing entry keeps playing as previous while it fades. There is room for one only, so
    // an entry still fading out is dropped at once when a third arrives.
    if (t.current && defaultMix > 0) {
        t.previous = std::move(t.current);
        t.mixDuration = defaultMix;
        t.mixElapsed = 0;
    } else {
        t.previous.reset();
    }
    e.time = 0;
    t.current = std::move(e);
    t.completions = 0;
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loopIt) {
    if (track < 0) return false;
    auto clip = find(name);
    if (!clip) {
        log::warn("{}: the rig has no animation \"{}\"", object().path(), name);
        return false;
    }
    // The queue is emptied only after the clip was found, so an unknown name leaves both the track
    // and its queue as they were.
    if (int(tracks_.size()) > track) tracks_[track].queue.clear();
    start(track, Entry{std::string(name), clip, loopIt, 0, 0});
    return true;
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loopIt, float delay) {
    if (track < 0) return false;
    auto clip = find(name);
    if (!clip) {
        log::warn("{}: the rig has no animation \"{}\"", object().path(), name);
        return false;
    }
    // With nothing to wait for, the delay is dropped and the entry starts at time 0.
    if (int(tracks_.size()) <= track || !tracks_[track].current) {
        start(track, Entry{std::string(name), clip, loopIt, 0, 0});
        return true;
    }
    tracks_[track].queue.push_back(Entry{std::string(name), clip, loopIt, delay, 0});
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    // Resetting the element instead of erasing it keeps the indices of the higher tracks; its
    // queue goes too.
    if (track >= 0 && track < int(tracks_.size())) tracks_[track] = Track{};
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

std::string_view SkeletonAnimation::currentAnimation(int track) const {
    if (track < 0 || track >= int(tracks_.size()) || !tracks_[track].current) return {};
    return tracks_[track].current->name;
}

float SkeletonAnimation::trackTime(int track) const {
    if (track < 0 || track >= int(tracks_.size()) || !tracks_[track].current) return 0;
    return float(tracks_[track].current->time);
}

void SkeletonAnimation::advance(float delta) {
    if (!bound_) {
        pose_.reset(owner());
        bound_ = true;
    }
    float dt = delta * timeScale;
    // An event handler or onComplete may destroy this component; self then turns false and the
    // function must leave without touching a member.
    Ref<SkeletonAnimation> self(this);
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        if (!tracks_[ti].current) continue;
        Entry& cur = *tracks_[ti].current;
        double before = cur.time;
        cur.time += dt;
        Track& t = tracks_[ti];
        if (t.previous) {
            t.previous->time += dt;
            t.mixElapsed += dt;
            if (t.mixElapsed >= t.mixDuration) t.previous.reset();
        }
        // Name, clip and loop flag are copied because a handler may replace the entry while its
        // events are still being walked; the copied pointer keeps the clip alive.
        std::string name = cur.name;
        auto clip = cur.clip;
        bool looping = cur.loop;
        double after = cur.time;
        forEachEventIn(*clip, before, after, looping, [&](const AnimationEvent& e) {
            if (self) dispatchAnimationEvent(object(), e);
        });
        if (!self) return;
        // Completions: each loop, or once at the end.
        double len = clip->length;
        // This is a running total, not a flag: a looping clip of length 1 that goes from 0.9 to
        // 3.1 has 3 play-throughs, so onComplete runs three times.
        int done = looping ? int(std::floor(after / len)) : (after >= len ? 1 : 0);
        int& seen = tracks_[ti].completions;
        while (seen < done) {
            ++seen;
            if (onComplete) onComplete(int(ti), name);
            if (!self) return;
        }
        if (ti >= tracks_.size() || !tracks_[ti].current || tracks_[ti].current->name != name) continue;
        // The next queued animation starts once this one has played through plus its delay.
        Track& tr = tracks_[ti];
        // Time is unwrapped, so a looping clip gives way too. With length 1, a delay of 0.5
        // switches at 1.5 and a delay of -0.2 at 0.8.
        if (!tr.queue.empty() && tr.current->time >= len + tr.queue.front().delay) {
            Entry next = std::move(tr.queue.front());
            tr.queue.pop_front();
            start(int(ti), std::move(next));
        }
    }
    pose_.beginFrame();
    for (auto& t : tracks_) {
        if (!t.current) continue;
        pose_.beginLayer();
        // With a mix of 0.4 seconds and 0.1 elapsed, the new clip weighs 0.25 and the old one
        // 0.75.
        float w = t.previous && t.mixDuration > 0 ? std::clamp(t.mixElapsed / t.mixDuration, 0.f, 1.f) : 1.f;
        if (t.previous)
            pose_.sample(*t.previous->clip,
                         clipSampleTime(*t.previous->clip, t.previous->time, t.previous->loop), 1 - w);
        pose_.sample(*t.current->clip, clipSampleTime(*t.current->clip, t.current->time, t.current->loop), w);
        pose_.endLayer(1);
    }
    pose_.apply();
}

}  // namespace eng
