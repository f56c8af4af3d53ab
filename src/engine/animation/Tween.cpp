/*
 * Runs tweens: timed changes that feed an eased progress value to a callback. The functions in the
 * tween namespace build a Track with an optional begin step, which captures start values, and an
 * apply step, which writes the value for a progress p and a loop index. Tweens stores them in
 * reusable slots and hands out Tween handles of index and generation, through which options are
 * set. update() waits out the delay, calls begin once, then apply each frame, and ends the tween
 * through finish(), which frees the slot.
 */
#include "engine/animation/Tween.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

// A slot is reused after its tween ends, and its generation then differs, so an old handle gets
// null here instead of somebody else's tween.
Tweens::Item* Tweens::item(uint32_t index, uint32_t gen) {
    if (index >= items_.size()) return nullptr;
    Item& it = items_[index];
    return it.alive && it.gen == gen ? &it : nullptr;
}

// Each setter does nothing once the tween has ended, and returns the handle either way so that
// calls can be chained.
#define TWEEN_ITEM(body)                                     \
    if (owner_)                                              \
        if (Tweens::Item* it = owner_->item(index_, gen_)) { \
            body;                                            \
        }                                                    \
    return *this

Tween& Tween::ease(Ease e) {
    TWEEN_ITEM(it->ease = e);
}
Tween& Tween::delay(float s) {
    TWEEN_ITEM(it->delay = s);
}
Tween& Tween::loops(int count, LoopType type) {
    // Zero counts as one loop. A negative count repeats without end, since update() ends a tween
    // only when loops is not negative.
    TWEEN_ITEM(it->loops = count == 0 ? 1 : count; it->loopType = type);
}
Tween& Tween::unscaled(bool on) {
    TWEEN_ITEM(it->unscaled = on);
}
Tween& Tween::onComplete(std::function<void()> fn) {
    TWEEN_ITEM(it->onComplete = std::move(fn));
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    TWEEN_ITEM(it->onStep = std::move(fn));
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    TWEEN_ITEM(it->onUpdate = std::move(fn));
}
Tween& Tween::from() {
    // Only a flag is set here; the swap happens in the begin step. It must therefore be set before
    // the tween first runs, and does nothing for tracks without a begin step, such as value().
    TWEEN_ITEM(it->fromMode = true);
}
Tween& Tween::relative(bool on) {
    TWEEN_ITEM(it->relative = on);
}
#undef TWEEN_ITEM

bool Tween::active() const {
    if (!owner_) return false;
    Tweens::Item* it = owner_->item(index_, gen_);
    // A tween made without a target has no key and counts as active; one whose target has died
    // does not, even before update() frees its slot.
    return it && (!it->track.target.key() || it->track.target);
}
void Tween::kill(bool complete) {
    if (owner_ && owner_->item(index_, gen_)) owner_->finish(index_, complete);
}
void Tween::pause() {
    // update() skips a paused tween entirely, so a remaining delay stands still as well.
    if (owner_)
        if (auto it = owner_->item(index_, gen_)) it->paused = true;
}
void Tween::play() {
    if (owner_)
        if (auto it = owner_->item(index_, gen_)) it->paused = false;
}
float Tween::elapsed() const {
    auto it = owner_ ? owner_->item(index_, gen_) : nullptr;
    // Time within the current loop, because update() wraps it at each repeat.
    return it ? it->elapsed : 0;
}
float Tween::duration() const {
    auto it = owner_ ? owner_->item(index_, gen_) : nullptr;
    return it ? it->track.duration : 0;
}

Tween Tweens::add(Track track) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(items_.size());
        items_.emplace_back();
    }
    Item& it = items_[index];
    // The generation must survive the reset of the slot; starting it over would let handles of
    // earlier tweens match again.
    uint32_t gen = it.gen;
    it = Item{};
    it.gen = gen;
    it.track = std::move(track);
    it.alive = true;
    ++live_;
    return Tween(this, index, gen);
}

void Tweens::finish(uint32_t index, bool complete) {
    Item& it = items_[index];
    if (!it.alive) return;
    std::function<void()> done;
    if (complete) {
        // A tween completed while still waiting has not captured its start values yet, and apply
        // needs them.
        if (!it.started && it.track.begin) it.track.begin(it.fromMode, it.relative);
        // A yoyo with an even number of loops ends where it began: with 2 loops the final progress
        // is 0, with 3 it is 1.
        bool backwards = it.loopType == LoopType::Yoyo && it.loops > 0 && it.loops % 2 == 0;
        // The end value is written only if the target still exists or there never was one. An
        // incremental tween of 3 loops gets loop index 2 at progress 1, so it lands three full
        // steps from its start.
        if (it.track.apply && (!it.track.target.key() || it.track.target))
            it.track.apply(backwards ? 0.0f : 1.0f,
                           it.loopType == LoopType::Incremental ? std::max(0, it.loops - 1) : 0);
        done = std::move(it.onComplete);
    }
    it.alive = false;
    // Clearing the track and callbacks releases whatever their closures captured.
    it.track = Track{};
    it.onComplete = it.onStep = it.onUpdate = nullptr;
    // Zero is skipped when the counter wraps, so no freed slot carries generation 0.
    if (++it.gen == 0) it.gen = 1;
    free_.push_back(index);
    --live_;
    // The callback runs last, when the slot is already free, so it may add or kill tweens itself.
    if (done) done();
}

// Null matches nothing, although tweens without a target hold null as well. The size is read again
// on each pass because a completion callback may add tweens.
int Tweens::kill(const Object* target, bool complete) {
    int n = 0;
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].alive && items_[i].track.target.get() == target && target) {
            finish(i, complete);
            ++n;
        }
    return n;
}

int Tweens::countFor(const Object* target) const {
    int n = 0;
    for (auto& it : items_)
        if (it.alive && target && it.track.target.get() == target) ++n;
    return n;
}

size_t Tweens::activeCount() const {
    return live_;
}

void Tweens::update(float delta, float unscaledDelta) {
    // Tweens added during this update start next frame.
    size_t count = items_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Item* it = &items_[i];
        if (!it->alive || it->paused) continue;
        if (it->track.target.key() && !it->track.target) {
            finish(i, false);  // the target died
            continue;
        }
        float dt = it->unscaled ? unscaledDelta : delta;
        if (it->delay > 0) {
            it->delay -= dt;
            if (it->delay > 0) continue;
            // Time beyond the delay goes to the tween: with 0.1 left and a step of 0.3, it starts
            // 0.2 in.
            dt = -it->delay;
            it->delay = 0;
        }
        if (!it->started) {
            it->started = true;
            // Start values are captured on the first running frame, after the delay, so changes
            // made to the target in the meantime count.
            if (it->track.begin) it->track.begin(it->fromMode, it->relative);
            // A callback may add tweens and make items_ grow, which moves its elements; the
            // pointer is fetched again after each one, and the alive flag shows whether the
            // callback killed this tween.
            it = &items_[i];
            if (!it->alive) continue;
        }
        it->elapsed += dt;
        float d = it->track.duration;
        // A duration of zero or less ends in its first running frame at progress 1.
        bool loopEnded = d <= 0 || it->elapsed >= d;
        float t = d <= 0 ? 1.0f : std::min(it->elapsed / d, 1.0f);
        bool backwards = it->loopType == LoopType::Yoyo && (it->loop % 2 == 1);
        float p = eng::ease(it->ease, backwards ? 1 - t : t);
        // Lands exactly on the start value, whatever the easing curve returns at 0.
        if (backwards && (t >= 1)) p = 0;
        if (it->track.apply) it->track.apply(p, it->loopType == LoopType::Incremental ? it->loop : 0);
        it = &items_[i];
        if (!it->alive) continue;
        if (it->onUpdate) it->onUpdate();
        it = &items_[i];
        if (!it->alive || !loopEnded) continue;
        ++it->loop;
        if (it->onStep) {
            // Called through a copy, since the handler may kill this tween and so clear onStep
            // while it is running.
            auto fn = it->onStep;
            fn();
            it = &items_[i];
            if (!it->alive) continue;
        }
        if (it->loops < 0 || it->loop < it->loops) {
            // The overshoot is kept: 1.3 on a duration of 1 continues at 0.3. One update counts
            // one loop at most, so 2.3 also continues at 0.3.
            it->elapsed = d > 0 ? std::fmod(it->elapsed, d) : 0;
        } else {
            // Taken out first because finish() clears the callbacks; it is called once the slot is
            // free.
            std::function<void()> done = std::move(it->onComplete);
            it->onComplete = nullptr;
            finish(i, false);
            if (done) done();
        }
    }
}

// Drops all tweens without running their completion callbacks.
void Tweens::clear() {
    items_.clear();
    free_.clear();
    live_ = 0;
}

namespace tween {
namespace {
// Needs a current world; the pointer is used without a test.
Tweens& all() {
    return World::current()->tweens();
}

template <class Get, class Set>
Tween vectorTween(SceneObject* obj, glm::vec3 to, float duration, Get get, Set set) {
    // The endpoints are shared by pointer, so that what the begin step captures is seen by the
    // apply step.
    auto from = std::make_shared<glm::vec3>();
    auto end = std::make_shared<glm::vec3>(to);
    Ref<SceneObject> ref(obj);
    return all().add(Tweens::Track{ref, duration,
                                   [ref, from, end, get](bool fromMode, bool rel) {
                                       *from = get(ref.get());
                                       // Relative is resolved before the swap. For an object at 2
                                       // with a target of 5, relative runs from 2 to 7, from-mode
                                       // from 5 to 2, and both together from 7 to 2.
                                       if (rel) *end = *from + *end;
                                       if (fromMode) std::swap(*from, *end);
                                   },
                                   [ref, from, end, set](float p, int loop) {
                                       // The loop index extends the line past its end: from 2 to
                                       // 5, loop 1 at progress 0.5 gives 2 + 3 * 1.5 = 6.5.
                                       if (SceneObject* o = ref.get())
                                           set(o, *from + (*end - *from) * (p + float(loop)));
                                   }});
}
}  // namespace

Tween move(SceneObject* obj, glm::vec3 to, float duration) {
    return vectorTween(
        obj, to, duration, [](SceneObject* o) { return o->position(); },
        [](SceneObject* o, glm::vec3 v) { o->setPosition(v); });
}
Tween moveX(SceneObject* obj, float to, float duration) {
    glm::vec3 p = obj->position();
    return vectorTween(
        obj, glm::vec3(to, 0, 0), duration, [](SceneObject* o) { return glm::vec3(o->position().x, 0, 0); },
        [](SceneObject* o, glm::vec3 v) {
            // The other axes are read afresh at each step, so a moveY running at the same time is
            // not overwritten.
            glm::vec3 q = o->position();
            o->setPosition({v.x, q.y, q.z});
        });
    (void)p;
}
Tween moveY(SceneObject* obj, float to, float duration) {
    return vectorTween(
        obj, glm::vec3(0, to, 0), duration, [](SceneObject* o) { return glm::vec3(0, o->position().y, 0); },
        [](SceneObject* o, glm::vec3 v) {
            glm::vec3 q = o->position();
            o->setPosition({q.x, v.y, q.z});
        });
}
Tween localMove(SceneObject* obj, glm::vec3 to, float duration) {
    return vectorTween(
        obj, to, duration, [](SceneObject* o) { return o->localPosition(); },
        [](SceneObject* o, glm::vec3 v) { o->setLocalPosition(v); });
}
Tween localMoveX(SceneObject* obj, float to, float duration) {
    return vectorTween(
        obj, glm::vec3(to, 0, 0), duration,
        [](SceneObject* o) { return glm::vec3(o->localPosition().x, 0, 0); },
        [](SceneObject* o, glm::vec3 v) {
            glm::vec3 q = o->localPosition();
            o->setLocalPosition({v.x, q.y, q.z});
        });
}
Tween localMoveY(SceneObject* obj, float to, float duration) {
    return vectorTween(
        obj, glm::vec3(0, to, 0), duration,
        [](SceneObject* o) { return glm::vec3(0, o->localPosition().y, 0); },
        [](SceneObject* o, glm::vec3 v) {
            glm::vec3 q = o->localPosition();
            o->setLocalPosition({q.x, v.y, q.z});
        });
}
Tween scale(SceneObject* obj, glm::vec3 to, float duration) {
    return vectorTween(
        obj, to, duration, [](SceneObject* o) { return o->localScale(); },
        [](SceneObject* o, glm::vec3 v) { o->setLocalScale(v); });
}
Tween scale(SceneObject* obj, float to, float duration) {
    return scale(obj, glm::vec3(to), duration);
}
// Each angle is interpolated on its own, without looking for the shorter way round: from 0 to 350
// it passes 175.
Tween localRotate(SceneObject* obj, glm::vec3 to, float duration) {
    return vectorTween(
        obj, to, duration, [](SceneObject* o) { return o->localEuler(); },
        [](SceneObject* o, glm::vec3 v) { o->setLocalEuler(v); });
}
Tween localRotateBy(SceneObject* obj, glm::vec3 by, float duration) {
    auto base = std::make_shared<glm::quat>();
    Ref<SceneObject> ref(obj);
    // The begin step ignores both flags, so from() and relative() change nothing here. The turn,
    // in degrees, is applied on top of the captured rotation: 90 in loop 1 at progress 0.5 gives
    // 135.
    return all().add(Tweens::Track{ref, duration, [ref, base](bool, bool) { *base = ref->localRotation(); },
                                   [ref, base, by](float p, int loop) {
                                       if (SceneObject* o = ref.get())
                                           o->setLocalRotation(
                                               *base * glm::quat(glm::radians(by * (p + float(loop)))));
                                   }});
}

Tween shakePosition(SceneObject* obj, float duration, glm::vec3 strength, int vibrato, float randomness) {
    auto origin = std::make_shared<glm::vec3>();
    auto lastStep = std::make_shared<int>(-1);
    auto offset = std::make_shared<glm::vec3>(0.0f);
    Ref<SceneObject> ref(obj);
    // vibrato is a rate per second: 10 over 0.5 seconds gives 5 offsets. At least one step is kept
    // for short durations.
    int steps = std::max(1, int(float(vibrato) * duration));
    Tween t = all().add(
        Tweens::Track{ref, duration, [ref, origin](bool, bool) { *origin = ref->localPosition(); },
                      [ref, origin, lastStep, offset, steps, strength, randomness](float p, int) {
                          SceneObject* o = ref.get();
                          if (!o) return;
                          // The last frame restores the captured position exactly, so no offset is
                          // left behind.
                          if (p >= 1) {
                              o->setLocalPosition(*origin);
                              return;
                          }
                          int step = int(p * float(steps));
                          // A new offset is drawn only when the step changes and is held in
                          // between, which ties the pace of the shake to vibrato and not to the
                          // frame rate.
                          if (step != *lastStep) {
                              *lastStep = step;
                              Random& r = World::current()->random();
                              float fade = 1 - p;
                              // A randomness of 90 draws directions from the full circle, 45 from
                              // half of it.
                              float ang = r.range(0.0f, 360.0f) * (randomness / 90.0f);
                              glm::vec2 dir(std::cos(glm::radians(ang)), std::sin(glm::radians(ang)));
                              *offset = glm::vec3(dir.x * strength.x, dir.y * strength.y, 0) * fade;
                          }
                          o->setLocalPosition(*origin + *offset);
                      }});
    // Linear keeps the steps and the fade even in time; the caller can still choose another ease
    // on the returned handle.
    t.ease(Ease::Linear);
    return t;
}

Tween shakeScale(SceneObject* obj, float duration, glm::vec3 strength, int vibrato) {
    auto origin = std::make_shared<glm::vec3>();
    Ref<SceneObject> ref(obj);
    Tween t =
        all().add(Tweens::Track{ref, duration, [ref, origin](bool, bool) { *origin = ref->localScale(); },
                                [ref, origin, strength, vibrato](float p, int) {
                                    if (SceneObject* o = ref.get()) {
                                        // Here vibrato counts half waves over the whole tween, not
                                        // per second: 10 gives five full swings. The factor 1 - p
                                        // brings the scale back to its origin at the end.
                                        float w = std::sin(p * float(vibrato) * 3.14159f) * (1 - p);
                                        o->setLocalScale(*origin + strength * w);
                                    }
                                }});
    t.ease(Ease::Linear);
    return t;
}

Tween punchScale(SceneObject* obj, glm::vec3 punch, float duration, int vibrato) {
    return shakeScale(obj, duration, punch, vibrato);
}

Tween value(Object* target, float from, float to, float duration, std::function<void(float)> fn) {
    // There is no begin step, since both ends are given.
    return all().add(Tweens::Track{
        Ref<Object>(target), duration, nullptr,
        [from, to, fn = std::move(fn)](float p, int loop) { fn(from + (to - from) * (p + float(loop))); }});
}

Tween intValue(Object* target, int from, int to, float duration, std::function<void(int)> fn) {
    // Starts one below the first value, so that a first result equal to from is reported too.
    auto last = std::make_shared<int>(from - 1);
    return all().add(Tweens::Track{Ref<Object>(target), duration, nullptr,
                                   [from, to, last, fn = std::move(fn)](float p, int) {
                                       // Rounds to the nearest integer, so 0 to 3 at progress 0.5
                                       // gives 2; fn is called only when the integer changes.
                                       int v = int(std::lround(float(from) + float(to - from) * p));
                                       // Sets the exact end value, as large integers lose digits
                                       // in float arithmetic.
                                       if (p >= 1) v = to;
                                       if (v != *last) {
                                           *last = v;
                                           fn(v);
                                       }
                                   }});
}

Tween delayedCall(Object* target, float delay, std::function<void()> fn) {
    // A tween of zero duration with nothing to apply: once the delay has run out it ends at once,
    // and its completion callback is the call. If the target dies first, update() frees the tween
    // and fn is not called.
    Tween t = all().add(Tweens::Track{Ref<Object>(target), 0, nullptr, nullptr});
    t.delay(delay).onComplete(std::move(fn));
    return t;
}

}  // namespace tween
}  // namespace eng
