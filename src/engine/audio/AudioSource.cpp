/*
 * Turns a component's play, pause and stop calls into voices of the world's Audio service. Only
 * the main clip's voice id is kept; one-shots are reached through their owner, which is why
 * stopping and pausing go by `this` rather than by id. Clip state is asked of the service each
 * time, so a voice that has ended reads as not playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {

void AudioSource::describe(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("mute", mute);
    f("playOnEnable", playOnEnable);
}

Audio* AudioSource::audio() const {
    Audio* a = Audio::of(world());
    if (!a) {
        static bool told = false;
        // Warned once per process, not once per source.
        if (!told) log::warn("{}: no audio service is installed; sounds do not play", object().path());
        told = true;
    }
    return a;
}

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    // The name must be read before the move below empties `c`.
    clip.path = c ? c->name() : std::string();
    clip.ptr = std::move(c);
}

void AudioSource::play() {
    playDelayed(0);
}

void AudioSource::playDelayed(float seconds) {
    Audio* a = audio();
    if (!a || !clip) return;
    // Ends only the clip's own voice, so one-shots sound on. The new voice copies `loop`; later
    // changes to it wait for the next play.
    if (voice_) a->stop(voice_);
    voice_ = a->start(std::static_pointer_cast<const AudioClip>(clip.ptr), this, 1, loop, seconds);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    Audio* a = audio();
    if (a && c) a->start(std::move(c), this, volumeScale, false);
}

void AudioSource::pause() {
    if (Audio* a = audio()) a->pause(this, true);
}

void AudioSource::unPause() {
    if (Audio* a = audio()) a->pause(this, false);
}

void AudioSource::stop() {
    // Looks the service up directly, so stopping without one gives no warning.
    if (Audio* a = Audio::of(world())) a->stopAll(this);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    Audio* a = Audio::of(world());
    return a && voice_ && a->active(voice_) && !a->paused(voice_);
}

bool AudioSource::isPaused() const {
    Audio* a = Audio::of(world());
    return a && voice_ && a->paused(voice_);
}

float AudioSource::time() const {
    Audio* a = Audio::of(world());
    return a && voice_ ? a->time(voice_) : 0.f;
}

}  // namespace eng
