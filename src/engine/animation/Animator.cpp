/*
 * Runs an AnimatorController as a layered state machine on one object. Named parameters are kept
 * as floats in params_, in the controller's order, and each layer has a LayerRun with its current
 * state, its time and any fade. The runtime tables are built on first use by ready(), so
 * parameters can be set before the first frame. Each advance() moves the layers' times on, fires
 * clip events, tries transitions, and at the end blends all layers into one pose. Events and state
 * behaviours run outside code that may destroy the animator, hence the Ref checks after them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void Animator::describe(Fields& f) {
    f("controller", controller);
    f("speed", speed);
    f("keepStateOnDisable", keepStateOnDisable);
    f("unscaledTime", unscaledTime);
}

// A null controller is allowed and clears the path too.
void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller.path = c ? c->name : std::string();
    controller.ptr = std::move(c);
    // Forces new runtime tables even if the new controller happens to sit at the address of the
    // old one, which the pointer comparison in ready() could not tell apart.
    runtimeFor_ = nullptr;
    // The object must be back at rest before the next binding, or the last animated pose would be
    // read as the new rest pose.
    if (bound_) pose_.restoreRest();
    bound_ = false;
}

// Every method that touches params_ or layers_ goes through here first, directly or by way of a
// caller, since the tables must match the controller's sizes. Building them is put off until
// needed, also from const getters, hence the const_cast.
bool Animator::ready() const {
    if (!controller) return false;
    if (runtimeFor_ != controller.get()) const_cast<Animator*>(this)->initRuntime();
    return true;
}

// Puts parameters, layer weights and states back to the controller's defaults; values set earlier
// are lost. The entry states are only marked as pending, and advance() enters them, so building
// the tables calls no behaviours.
void Animator::initRuntime() {
    const AnimatorController& c = *controller;
    runtimeFor_ = &c;
    params_.clear();
    for (auto& p : c.parameters)
        params_.push_back(p.defaultValue);
    layers_.assign(c.layers.size(), LayerRun{});
    for (size_t i = 0; i < c.layers.size(); ++i) {
        layers_[i].current.state = c.layers[i].entry;
        layers_[i].weight = c.layers[i].weight;
        layers_[i].enterPending = true;
    }
}

void Animator::ensureBound() {
    if (bound_) return;
    // Bind every clip of the controller at once, so that each channel's rest value is
    // read before any clip has moved it.
    pose_.reset(owner());
    for (auto& layer : controller->layers)
        for (auto& s : layer.states)
            if (s.clip) pose_.bind(*s.clip);
    bound_ = true;
}

void Animator::onCreate() {
    if (controller) ready();
}

void Animator::onEnable() {
    // The reset asked for by onDisable() happens here, before the component joins the system
    // again, so the first advance() starts from the entry states.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        rebind();
    }
    AnimatedComponent::onEnable();
}

void Animator::onDisable() {
    AnimatedComponent::onDisable();
    // Only a note for the next enable: the object keeps its last pose while disabled. With
    // keepStateOnDisable the animator goes on where it stopped.
    if (!keepStateOnDisable && owner() && !owner()->destroyPending()) resetOnEnable_ = true;
}

// ---- parameters -------------------------------------------------------------------

int Animator::paramIndex(std::string_view name, AnimatorParameterType type) const {
    // Gives the parameter's index, or -1 when it is unknown or of the wrong type, both with a
    // warning. Without a controller it is -1 silently. Float and Int are not interchangeable here,
    // but the Bool calls also accept a Trigger.
    if (!ready()) return -1;
    int i = controller->findParameter(name);
    if (i < 0) {
        log::warn("{}: the animator has no parameter \"{}\"", owner() ? owner()->path() : "?", name);
        return -1;
    }
    auto actual = controller->parameters[i].type;
    bool compatible =
        actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
    if (!compatible) {
        log::warn("{}: the animator parameter \"{}\" is of another type", owner() ? owner()->path() : "?",
                  name);
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = paramIndex(name, AnimatorParameterType::Bool);
    if (i >= 0) params_[i] = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
    int i = paramIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[i] != 0;
}
void Animator::setFloat(std::string_view name, float value) {
    int i = paramIndex(name, AnimatorParameterType::Float);
    if (i >= 0) params_[i] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = paramIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[i] : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    int i = paramIndex(name, AnimatorParameterType::Int);
    // Stored as a float, which holds whole numbers exactly up to 16777216 in size.
    if (i >= 0) params_[i] = float(value);
}
int Animator::getInteger(std::string_view name) const {
    int i = paramIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? int(params_[i]) : 0;
}
void Animator::setTrigger(std::string_view name) {
    int i = paramIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) params_[i] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    int i = paramIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) params_[i] = 0;
}

// Lets a clip drive a parameter as if it were a property. Unlike setFloat() it takes Float, Int
// and Trigger alike, and it gives no warning, because false is the normal answer to a name that
// belongs to another component.
bool Animator::setAnimatedFloat(std::string_view property, float value) {
    if (!ready()) return false;
    int i = controller->findParameter(property);
    if (i < 0 || controller->parameters[i].type == AnimatorParameterType::Bool) return false;
    params_[i] = value;
    return true;
}
bool Animator::getAnimatedFloat(std::string_view property, float& value) const {
    if (!ready()) return false;
    int i = controller->findParameter(property);
    if (i < 0 || controller->parameters[i].type == AnimatorParameterType::Bool) return false;
    value = params_[i];
    return true;
}
bool Animator::setAnimatedBool(std::string_view property, bool value) {
    if (!ready()) return false;
    int i = controller->findParameter(property);
    if (i < 0 || controller->parameters[i].type != AnimatorParameterType::Bool) return false;
    params_[i] = value ? 1.f : 0.f;
    return true;
}
bool Animator::getAnimatedBool(std::string_view property, bool& value) const {
    if (!ready()) return false;
    int i = controller->findParameter(property);
    if (i < 0 || controller->parameters[i].type != AnimatorParameterType::Bool) return false;
    value = params_[i] != 0;
    return true;
}

// ---- states -------------------------------------------------------------------------

int Animator::resolveLayer(std::string_view state, int layer) const {
    if (!ready()) return -1;
    const auto& ls = controller->layers;
    if (layer >= 0) return layer < int(ls.size()) && ls[layer].findState(state) >= 0 ? layer : -1;
    for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i].findState(state) >= 0) return int(i);
    return -1;
}

// The one way into a state, used by play(), both cross-fades and the transitions. The offset is a
// fraction of the new state's length: 0.5 in a state of 0.8 seconds starts at 0.4 seconds. A fade
// of 0 cuts at once.
void Animator::startState(int l, int state, float fadeSeconds, float normalizedOffset) {
    const AnimatorLayer& layer = controller->layers[l];
    LayerRun& run = layers_[l];
    int old = run.current.state;
    if (fadeSeconds > 0 && old >= 0) {
        // A fade that interrupts another drops the older source.
        run.previous = run.current;
        run.fading = true;
        run.fadeDuration = fadeSeconds;
        run.fadeElapsed = 0;
    } else {
        run.fading = false;
    }
    // The new state is in place before any behaviour is called, so one that asks for the current
    // state during onStateExit() already sees the new one.
    run.current.state = state;
    run.current.time = double(normalizedOffset) * layer.states[state].length();
    run.enterPending = false;
    // A behaviour may destroy this animator; after that neither members nor the remaining
    // behaviours may be touched.
    Ref<Animator> self(this);
    if (old >= 0)
        for (auto& b : layer.states[old].behaviours) {
            b->onStateExit(*this, l);
            if (!self) return;
        }
    for (auto& b : layer.states[state].behaviours) {
        b->onStateEnter(*this, l);
        if (!self) return;
    }
}

bool Animator::crossFade(std::string_view state, float normalizedTransition, int layer) {
    int l = resolveLayer(state, layer);
    if (l < 0) {
        log::warn("{}: the animator has no state \"{}\"", owner()->path(), state);
        return false;
    }
    const LayerRun& run = layers_[l];
    // The transition is a fraction of the state being left: 0.25 out of a state of 0.8 seconds
    // fades for 0.2 seconds.
    float from = run.current.state >= 0 ? controller->layers[l].states[run.current.state].length() : 0;
    startState(l, controller->layers[l].findState(state), normalizedTransition * from, 0);
    return true;
}

bool Animator::crossFadeFixed(std::string_view state, float seconds, int layer) {
    int l = resolveLayer(state, layer);
    if (l < 0) {
        log::warn("{}: the animator has no state \"{}\"", owner()->path(), state);
        return false;
    }
    startState(l, controller->layers[l].findState(state), seconds, 0);
    return true;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    int l = resolveLayer(state, layer);
    if (l < 0) {
        log::warn("{}: the animator has no state \"{}\"", owner()->path(), state);
        return false;
    }
    int s = controller->layers[l].findState(state);
    // NaN stands for no given time: a state that is already playing goes on from where it is, and
    // only a running fade is cut short. Any real number, 0 included, restarts it. A pending entry
    // state does not count as playing yet.
    if (std::isnan(normalizedTime)) {
        if (layers_[l].current.state == s && !layers_[l].enterPending) {
            layers_[l].fading = false;
            return true;
        }
        normalizedTime = 0;
    }
    startState(l, s, 0, normalizedTime);
    return true;
}

// Starts afresh: the object returns to its rest pose, and the next advance() binds the clips
// again.
void Animator::rebind() {
    if (bound_) pose_.restoreRest();
    bound_ = false;
    if (controller) initRuntime();
}

// Unlike play() and the cross-fades, this does not search all layers for a negative index; it
// answers false.
bool Animator::hasState(std::string_view state, int layer) const {
    return ready() && layer >= 0 && layer < int(controller->layers.size()) &&
           controller->layers[layer].findState(state) >= 0;
}

int Animator::layerCount() const {
    return ready() ? int(controller->layers.size()) : 0;
}

void Animator::setLayerWeight(int layer, float weight) {
    // Layer 0 is the base and is blended in full, so its weight cannot be set.
    if (ready() && layer > 0 && layer < int(layers_.size()))
        layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::layerWeight(int layer) const {
    return ready() && layer >= 0 && layer < int(layers_.size()) ? layers_[layer].weight : 0.f;
}

std::string_view Animator::currentStateName(int layer) const {
    if (!ready() || layer < 0 || layer >= int(layers_.size()) || layers_[layer].current.state < 0) return {};
    return controller->layers[layer].states[layers_[layer].current.state].name;
}

// Time is not wrapped at the end of a loop: 2 seconds into a state of 0.8 seconds gives 2.5, two
// full rounds and a half.
float Animator::normalizedTime(int layer) const {
    if (!ready() || layer < 0 || layer >= int(layers_.size()) || layers_[layer].current.state < 0) return 0;
    const auto& p = layers_[layer].current;
    return float(p.time / controller->layers[layer].states[p.state].length());
}

bool Animator::isInTransition(int layer) const {
    return ready() && layer >= 0 && layer < int(layers_.size()) && layers_[layer].fading;
}

// ---- the frame ----------------------------------------------------------------------

float Animator::stateSpeed(const AnimatorState& s) const {
    // A speed parameter multiplies the state's own speed: speed 2 with a parameter of 0.5 plays at
    // the normal rate.
    return s.speed * (s.speedParameter >= 0 ? params_[s.speedParameter] : 1.f);
}

// All conditions must hold; a transition without conditions passes.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        float v = params_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                // Both sides are cut to whole numbers, so 2.7 equals 2.
                ok = int(v) == int(c.threshold);
                break;
            case ConditionMode::NotEqual:
                ok = int(v) != int(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t, double prevNorm, double curNorm) const {
    if (!t.hasExitTime) return true;
    if (t.exitTime >= 1) return curNorm >= t.exitTime;
    // Below 1: once a loop, when the state passes that point.
    double k = std::floor(curNorm - t.exitTime);
    return k >= 0 && k + t.exitTime > prevNorm;
}

// Within a layer the order matters: time moves first, then the events of that step fire, then
// transitions are tried. The leaving state thus still gives the events it passed in its last step.
// A state entered by a transition keeps its start time until the next frame.
void Animator::advance(float delta) {
    if (!ready()) return;
    ensureBound();
    float dt = delta * speed;
    Ref<Animator> self(this);
    const auto& layers = controller->layers;
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        if (run.enterPending) {
            startState(int(l), run.current.state, 0, 0);
            if (!self) return;
        }
        const AnimatorState& state = layer.states[run.current.state];
        double len = state.length();
        double before = run.current.time;
        run.current.time += double(dt) * stateSpeed(state);
        if (run.fading) {
            const AnimatorState& prev = layer.states[run.previous.state];
            // The state being left keeps playing while it fades out, at its own speed. The fade
            // itself runs at the animator's speed, without the speed of either state.
            run.previous.time += double(dt) * stateSpeed(prev);
            run.fadeElapsed += dt;
            if (run.fadeElapsed >= run.fadeDuration) run.fading = false;
        }
        // Events fire only when time moves forward; a paused or backward-playing state gives none.
        if (state.clip && run.current.time > before) {
            // Copy what we need: a receiver may change the state.
            int playing = run.current.state;
            double to = run.current.time;
            forEachEventIn(*state.clip, before, to, state.loop, [&](const AnimationEvent& e) {
                // Once a receiver has changed the state, the remaining events of the old clip are
                // dropped.
                if (!self || layers_[l].current.state != playing) return;
                dispatchAnimationEvent(object(), e);
            });
            if (!self) return;
            // The state was changed by an event, so this frame's transitions, measured on the old
            // state, no longer apply to this layer.
            if (layers_[l].current.state != playing) continue;
        }
        double prevNorm = before / len, curNorm = run.current.time / len;
        auto tryTransition = [&](int index) {
            const AnimatorTransition& t = layer.transitions[index];
            // Without this, a transition from any state with a Bool that stays set would restart
            // its own target every frame.
            if (t.from < 0 && t.to == run.current.state && !t.canTransitionToSelf) return false;
            // Triggers are cleared only once the whole transition is accepted, so a trigger set
            // before the exit time waits for it. Parameters are shared by all layers: a trigger
            // used by layer 0 is gone when layer 1 is tried.
            if (!exitTimeReached(t, prevNorm, curNorm) || !conditionsHold(t)) return false;
            for (auto& c : t.conditions)
                if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                    params_[c.parameter] = 0;
            float fade = t.fixedDuration ? t.duration : t.duration * float(len);
            startState(int(l), t.to, fade, t.offset);
            return true;
        };
        bool moved = false;
        // Transitions from any state go before the state's own, and within each list the first
        // that fits wins.
        for (int i : layer.anyState)
            if ((moved = tryTransition(i))) break;
        if (!self) return;
        if (!moved)
            for (int i : state.transitions)
                if (tryTransition(i)) break;
        if (!self) return;
    }
    evaluatePose();
}

void Animator::evaluatePose() {
    const auto& layers = controller->layers;
    pose_.beginFrame();
    for (size_t l = 0; l < layers.size(); ++l) {
        const LayerRun& run = layers_[l];
        if (run.current.state < 0) continue;
        pose_.beginLayer();
        const AnimatorState& cur = layers[l].states[run.current.state];
        float w = run.fading && run.fadeDuration > 0
                      ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.f, 1.f)
                      : 1.f;
        if (run.fading) {
            const AnimatorState& prev = layers[l].states[run.previous.state];
            if (prev.clip)
                pose_.sample(*prev.clip, clipSampleTime(*prev.clip, run.previous.time, prev.loop), 1 - w);
        }
        if (cur.clip) pose_.sample(*cur.clip, clipSampleTime(*cur.clip, run.current.time, cur.loop), w);
        pose_.endLayer(l == 0 ? 1.f : run.weight);
    }
    pose_.apply();
}

}  // namespace eng
