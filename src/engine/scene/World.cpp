/*
 * Owns the object trees and drives them frame by frame: queued starts, fixed physics steps,
 * component steps, delayed calls, routines, tweens and then destruction. Component code called
 * from these passes may add, stop or destroy things, so the passes over components, routines and
 * delayed calls walk by index, mark entries as null, done or cancelled, and remove them after the
 * loop. Live components enter the three step lists once started, and each remembers its slots. The
 * destroy calls only queue; destroyNow acts at once.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/Clone.h"
#include "engine/scene/Component.h"

namespace eng {
namespace {
World* g_current = nullptr;
}

// The current world is remembered before being replaced, so destroying the newest world makes the
// one before it current again.
World::World() : tweens_(std::make_unique<Tweens>()), previous_(g_current) {
    g_current = this;
}

World::~World() {
    // Runs before current() changes, so destroy callbacks can still reach this world through it.
    clear();
    if (g_current == this) g_current = previous_;
}

World* World::current() {
    return g_current;
}

SceneObject* World::create(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    raw->parent_ = parent;
    if (parent) {
        raw->inWorld_ = parent->inWorld_;
        parent->children_.push_back(std::move(obj));
        // The new object has no components yet, so this only settles its active flag; callbacks
        // come with attach.
        raw->propagateActive(parent->activeInHierarchy_);
    } else {
        raw->inWorld_ = true;
        roots_.push_back(std::move(obj));
        raw->propagateActive(true);
    }
    return raw;
}

SceneObject* World::createPrototype(std::string name) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    // With no propagateActive call either, the prototype stays inactive, and components attached
    // to it get no callbacks.
    obj->inWorld_ = false;
    SceneObject* raw = obj.get();
    prototypes_.push_back(std::move(obj));
    return raw;
}

void World::removeHooks(FrameHooks* hooks) {
    std::erase(hooks_, hooks);
}

// Takes the object out of the list that owns it and hands the ownership to the caller, or gives
// null if it is not there. parent_ keeps its old value, so a caller that keeps the object must set
// it.
std::unique_ptr<SceneObject> World::detach(SceneObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : (obj->inWorld_ ? roots_ : prototypes_);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    return nullptr;
}

// ---- step lists -----------------------------------------------------------------

void World::componentLive(Component& c, bool live) {
    c.live_ = live;
    if (live) {
        // An unstarted component gets no slots yet; runStarts calls here again after onStart.
        if (!c.started_) {
            queueStart(c);
            return;
        }
        static const uint8_t bits[3] = {Component::kSkipPhysics, Component::kSkipFrame, Component::kSkipLate};
        // The list numbers are those runList takes: 0 physics, 1 frame, 2 late frame. A slot index
        // below zero means not listed, which prevents double entries.
        for (int l = 0; l < 3; ++l)
            if (!(c.skip_ & bits[l]) && c.listIndex_[l] < 0) {
                c.listIndex_[l] = int32_t(lists_[l].size());
                lists_[l].push_back(&c);
            }
    } else {
        for (int l = 0; l < 3; ++l)
            if (c.listIndex_[l] >= 0) {
                // The slot is emptied, not erased, because runList may be walking this list;
                // compactList closes the gap later.
                lists_[l][size_t(c.listIndex_[l])] = nullptr;
                c.listIndex_[l] = -1;
                listHoles_[l] = true;
            }
    }
}

void World::queueStart(Component& c) {
    // A component switched off and on again before its start keeps its one place in the queue.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(Ref<Component>(&c));
}

void World::runStarts() {
    // Starts queued by a start step run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component that went off before its turn is dropped here, and queued again when it next
        // goes live.
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->onStart();
        if (c->live_ && startQueue_[i]) {
            // With started_ now set, this second call puts the component into the step lists. If
            // onStart switched it off and on, it already has its slots and keeps them.
            c->live_ = false;
            componentLive(*c, true);
        }
    }
    startQueue_.clear();
}

void World::runList(int l, void (Component::*step)(), uint8_t skipBit) {
    auto& list = lists_[l];
    // The length is fixed up front, so components added during the pass get their first step in
    // the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        (c->*step)();
        // The step may have destroyed the component; the slot then reads null.
        if (list[i] == c && (c->skip_ & skipBit)) {
            // A component whose skip bit is set after its step leaves this list, and componentLive
            // does not put it back while the bit stays set.
            list[i] = nullptr;
            c->listIndex_[l] = -1;
            listHoles_[l] = true;
        }
    }
    compactList(l);
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B, and B's stored index
// goes from 2 to 1. The stored indices must match the slots, since componentLive empties slots by
// them.
void World::compactList(int l) {
    if (!listHoles_[l]) return;
    auto& list = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
            c->listIndex_[l] = int32_t(w);
            list[w++] = c;
        }
    list.resize(w);
    listHoles_[l] = false;
}

// ---- the frame ------------------------------------------------------------------

void World::frame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    // After a long stall both clocks advance by maxDelta at most.
    if (realDelta > Time::maxDelta) realDelta = Time::maxDelta;
    time_.unscaledDelta = realDelta;
    time_.unscaledTime += realDelta;
    float delta = realDelta * time_.timeScale;
    time_.delta = delta;
    time_.time += delta;
    ++time_.frameCount;

    dispatcher_.drain();
    runStarts();

    // Physics at its own fixed rate, on game time, with a cap on catching up.
    physicsAccumulator_ += delta;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the accumulator just short. If the step
    // were 0.02, an accumulated 0.05 would run two steps and leave 0.01, giving a physicsAlpha_ of
    // 0.5.
    while (physicsAccumulator_ >= Time::physicsStep - 1e-6f) {
        if (steps == Time::maxPhysicsSteps) {
            // Time beyond the cap is dropped, so one slow frame does not burden the next ones with
            // its backlog.
            physicsAccumulator_ = 0;
            break;
        }
        physicsAccumulator_ -= Time::physicsStep;
        ++steps;
        time_.inPhysics = true;
        time_.delta = Time::physicsStep;
        time_.physicsTime += Time::physicsStep;
        double frameTime = time_.time;
        // During a step the clock shows physics time, for onPhysics, the hooks and physics
        // routines alike; the frame's own time and delta return after each step.
        time_.time = time_.physicsTime;
        runList(0, &Component::onPhysics, Component::kSkipPhysics);
        for (auto* h : hooks_)
            h->beforePhysicsStep();
        for (auto* h : hooks_)
            h->physicsStep(Time::physicsStep);
        for (auto* h : hooks_)
            h->afterPhysicsStep();
        runRoutines(true);
        time_.time = frameTime;
        time_.delta = delta;
        time_.inPhysics = false;
    }
    // The tolerance above can leave the accumulator slightly below zero, hence the clamp.
    physicsAlpha_ = std::clamp(physicsAccumulator_ / Time::physicsStep, 0.0f, 1.0f);
    for (auto* h : hooks_)
        h->afterPhysics();

    runList(1, &Component::onFrame, Component::kSkipFrame);
    runInvokes();
    runRoutines(false);
    tweens_->update(delta, realDelta);
    for (auto* h : hooks_)
        h->animate(delta);
    runList(2, &Component::onLateFrame, Component::kSkipLate);
    // Comes after the late step, so an object queued for destruction in onFrame still gets its
    // onLateFrame.
    runDestroys();
    for (auto* h : hooks_)
        h->endOfFrame();
}

// ---- routines ---------------------------------------------------------------------

RoutineId World::startRoutine(Component& owner, Routine r) {
    if (!r.handle()) return {};
    // A disabled component may still start routines as long as its object is active.
    if (!owner.isActiveAndEnabled() && !(owner.owner_ && owner.owner_->activeInHierarchy())) {
        log::warn("a routine of {} was started on an inactive object and does not run", owner.owner_->path());
        return {};
    }
    auto st = std::make_unique<RoutineState>();
    st->id = nextRoutineId_++;
    // Id 0 means no routine, so the counter passes over it when it wraps.
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    st->owner = &owner;
    st->leaf = r.handle();
    // Linked before the first resume, because waits and nested routines find the shared state
    // through the promise.
    r.handle().promise().state = st.get();
    st->root = std::move(r);
    RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    ++owner.routineCount_;
    RoutineId id{raw->id};
    // Runs up to the first wait. A routine that finishes here still returns its id, and its entry
    // stays until runRoutines drops it.
    resumeRoutine(*raw);
    return id;
}

void World::resumeRoutine(RoutineState& st) {
    st.wait = WaitKind::None;
    st.running = true;
    st.leaf.resume();
    st.running = false;
    // Routines may have been added meanwhile; `st` is heap-allocated and stays put. A
    // routine that stopped itself (deactivating its own object, say) ends at this wait.
    if (st.done) {
        // Destroying the root frame also destroys the Routine objects held in it, and with them
        // the nested frames.
        st.root = Routine();
        st.until = nullptr;
        return;
    }
    if (st.fresh) {
        st.fresh = false;
        switch (st.wait) {
            case WaitKind::Seconds:
                // Turns the length of the wait into a point in time: asked at 10.0, a wait of 0.3
                // ends at 10.3.
                st.wakeAt = time_.time + st.waitValue;
                break;
            case WaitKind::RealSeconds:
                st.wakeAt = time_.unscaledTime + st.waitValue;
                break;
            case WaitKind::Frames:
                // At frame 7, a wait of one frame is due at frame 8; zero or less counts as one.
                st.frames = time_.frameCount + uint64_t(std::max(1.0, st.waitValue));
                break;
            default:
                break;
        }
    }
}

void World::runRoutines(bool physicsOnly) {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineState* st = routines_[i].get();
        if (!st || st->done) continue;
        // The pass inside a physics step resumes Physics waits alone; the frame pass handles the
        // other kinds.
        bool due = false;
        switch (st->wait) {
            case WaitKind::Physics:
                due = physicsOnly;
                break;
            case WaitKind::Seconds:
                due = !physicsOnly && time_.time >= st->wakeAt - 1e-9;
                break;
            case WaitKind::RealSeconds:
                due = !physicsOnly && time_.unscaledTime >= st->wakeAt - 1e-9;
                break;
            case WaitKind::Frames:
                due = !physicsOnly && time_.frameCount >= st->frames;
                break;
            case WaitKind::Until:
                due = !physicsOnly && (!st->until || (*st->until)());
                break;
            case WaitKind::None:
                due = !physicsOnly;
                break;
        }
        if (due) resumeRoutine(*st);
    }
    // Drop finished routines.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) {
        if (!s->done) return false;
        // A stopped routine has already given up its owner, so the count does not drop twice.
        if (s->owner) --s->owner->routineCount_;
        return true;
    });
}

void World::stopRoutine(RoutineId id) {
    for (auto& st : routines_)
        if (st->id == id.id && !st->done) stop(*st);
}

void World::stopRoutinesOf(Component& owner) {
    // The count includes finished routines not yet dropped, so zero means that no entry still
    // points at this owner.
    if (owner.routineCount_ == 0) return;
    for (auto& st : routines_)
        if (st->owner == &owner) stop(*st);  // finished ones too: they still name it
}

void World::stop(RoutineState& st) {
    // The owner may be freed before the finished routine is dropped: forget it now.
    if (st.owner) {
        --st.owner->routineCount_;
        st.owner = nullptr;
    }
    st.done = true;
    if (st.running) return;  // resumeRoutine frees it when the running code reaches its wait
    st.root = Routine();
    st.until = nullptr;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& st : routines_)
        n += !st->done;
    return n;
}

// ---- delayed calls ------------------------------------------------------------------

void World::invoke(Component& owner, std::string name, float delay, float period, std::function<void()> fn) {
    // Stored as a point in game time. A negative delay counts as zero, and a period of zero or
    // less means a single call.
    invokes_.push_back(Invoke{Ref<Component>(&owner), std::move(name), time_.time + std::max(0.0f, delay),
                              period, std::move(fn)});
    ++owner.invokeCount_;
}

void World::cancelInvoke(Component& owner, std::string_view name) {
    // Only marked, since runInvokes may be walking the vector; the entry goes and the owner's
    // count falls at the end of that pass.
    for (auto& iv : invokes_)
        if (!iv.cancelled && iv.owner.get() == &owner && iv.name == name) iv.cancelled = true;
}

void World::cancelInvokesOf(Component& owner) {
    if (owner.invokeCount_ == 0) return;
    for (auto& iv : invokes_)
        if (iv.owner.get() == &owner) iv.cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view name) const {
    for (auto& iv : invokes_)
        if (!iv.cancelled && iv.owner.get() == &owner && iv.name == name) return true;
    return false;
}

void World::runInvokes() {
    // Calls added by a running call wait for the next pass, even with no delay.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_.time < invokes_[i].at - 1e-9) continue;
        Component* owner = invokes_[i].owner.get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Copied out because the call may add others and so reallocate invokes_ while it runs.
        std::function<void()> fn = invokes_[i].fn;
        // The next time counts from the due time, so lateness does not add up: due at 1.0 with a
        // period of 0.5 and run at 1.02, it is next due at 1.5. A single call is marked before it
        // runs, so isInvoking no longer reports it from inside.
        if (invokes_[i].period > 0)
            invokes_[i].at += invokes_[i].period;
        else
            invokes_[i].cancelled = true;
        fn();  // may add or cancel delayed calls
    }
    std::erase_if(invokes_, [](const Invoke& iv) {
        if (!iv.cancelled) return false;
        if (Component* c = iv.owner.get()) --c->invokeCount_;
        return true;
    });
}

// ---- destruction ------------------------------------------------------------------

void World::destroy(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // An object queued twice, or deleted earlier along with its parent, leaves a Ref that reads
    // empty and is passed over.
    destroyObjects_.push_back(Ref<SceneObject>(obj));
}

void World::destroy(Component* c) {
    if (c) destroyComponents_.push_back(Ref<Component>(c));
}

void World::runDestroys() {
    // Repeats because destroy callbacks may queue more; each round works on lists moved aside, so
    // the new entries do not disturb it.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objs = std::move(destroyObjects_);
        auto comps = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (auto& c : comps)
            if (Component* p = c.get()) destroyNow(p);
        for (auto& o : objs)
            if (SceneObject* p = o.get()) destroyNow(p);
    }
}

void World::destroyTree(SceneObject* obj) {
    // Disable steps first (deactivation), then destroy steps, children before parents.
    for (auto& ch : obj->children_)
        destroyTree(ch.get());
    for (auto& c : obj->components_) {
        Component* p = c.get();
        if (p->created_) p->onDestroy();
        // Cleaning up after onDestroy also catches what that callback started. Routine states hold
        // a plain pointer to their owner, which must be cleared before the component is freed.
        stopRoutinesOf(*p);
        cancelInvokesOf(*p);
        tweens_->kill(p);
    }
    tweens_->kill(obj);
}

void World::destroyNow(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // Set first: collectActivation then counts the object as inactive, and a repeated call from
    // one of the callbacks returns at the check above.
    obj->destroyPending_ = true;
    if (obj->activeInHierarchy_) obj->propagateActive(false);
    destroyTree(obj);
    std::unique_ptr<SceneObject> owned = detach(obj);
    // `owned` deletes the subtree here; every Ref to it reads empty from now on.
}

void World::destroyNow(Component* c) {
    if (!c || !c->owner_) return;
    SceneObject* o = c->owner_;
    if (c->live_) {
        componentLive(*c, false);
        stopRoutinesOf(*c);
        c->onDisable();
    }
    if (c->created_) c->onDestroy();
    stopRoutinesOf(*c);
    cancelInvokesOf(*c);
    tweens_->kill(c);
    // Searched only now, since the callbacks may have changed the vector.
    for (auto it = o->components_.begin(); it != o->components_.end(); ++it)
        if (it->get() == c) {
            // Moved out first, so the component is deleted once components_ no longer lists it.
            auto owned = std::move(*it);
            o->components_.erase(it);
            break;
        }
}

void World::clear() {
    clearing_ = true;
    // Reads the list again each time, because callbacks may add or remove roots.
    while (!roots_.empty())
        destroyNow(roots_.back().get());
    while (!prototypes_.empty())
        destroyNow(prototypes_.back().get());
    // These go after the trees, whose destroy callbacks still use them.
    for (auto& l : lists_)
        l.clear();
    startQueue_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    routines_.clear();
    invokes_.clear();
    tweens_->clear();
    clearing_ = false;
}

// ---- lookups and messages -----------------------------------------------------------

namespace {
// Tries the roots by path first. Only a bare name goes on to the search through descendants, so a
// matching root wins over a deeper object of that name in an earlier tree.
SceneObject* findIn(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path,
                    bool inactive) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots) {
        if (!inactive && !r->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (r->name() == head) return r.get();
            continue;
        }
        // If the rest of the path fails under this root, a later root of the same name is tried.
        if (r->name() == head)
            if (SceneObject* p = r->find(path.substr(slash + 1)))
                if (inactive || p->activeInHierarchy()) return p;
    }
    if (slash == std::string_view::npos)
        for (auto& r : roots) {
            if (!inactive && !r->activeInHierarchy()) continue;
            if (SceneObject* p = r->findDeep(head))
                if (inactive || p->activeInHierarchy()) return p;
        }
    return nullptr;
}
}  // namespace

SceneObject* World::find(std::string_view p) const {
    return findIn(roots_, p, false);
}
SceneObject* World::findInactive(std::string_view p) const {
    return findIn(roots_, p, true);
}

bool World::sendMessage(std::string_view objectName, std::string_view method, std::string_view arg) {
    SceneObject* o = find(objectName);
    if (!o) {
        log::warn("no active object named {} for the message {}", objectName, method);
        return false;
    }
    bool handled = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // Disabled components get messages too once created. The |= does not short-circuit, so the
        // remaining components are called even after one has handled the message.
        if (c->isActiveAndEnabled() || c->created_) handled |= c->onMessage(method, arg);
    }
    if (!handled) log::warn("{} has no handler for the message {}", objectName, method);
    return handled;
}

void World::appPause(bool paused) {
    std::vector<Component*> all;
    for (auto& r : roots_)
        r->getAllInChildren(all, false);
    // Held as Refs because onAppPause may destroy components further down the list.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Component* c = r.get())
            if (c->isActiveAndEnabled()) c->onAppPause(paused);
}

size_t World::objectCount() const {
    size_t n = 0;
    // Counts inactive objects as well; prototypes are not under roots_ and stay out.
    std::function<void(const SceneObject&)> count = [&](const SceneObject& o) {
        ++n;
        for (auto& c : o.children())
            count(*c);
    };
    for (auto& r : roots_)
        count(*r);
    return n;
}

SceneObject* World::instantiate(const SceneObject& source, SceneObject* parent, bool keepActive) {
    return cloneObject(*this, source, parent, keepActive);
}

}  // namespace eng
