#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class AudioClip;
class AudioSource;

/// Plays sounds through the mixer on channels of its own: sources, one-shots and music
/// alike (music is a looping source, which the mixer loops without a seam). A long clip
/// streams from its file through the mixer's one music stream: a second one started
/// takes the stream over, and the first goes on in silence, keeping time. With no
/// device every call still keeps time, so that `isPlaying` and positions behave the same
/// in silence. Playback runs on real time: time scale does not touch it.
class Audio final : public Service, public FrameHooks {
public:
    /// Opens the device when asked; when that fails the game runs silently.
    Audio(World& world, bool device);
    ~Audio() override;

    static Audio* of(const World& world);
    bool hasDevice() const { return device_; }

    /// Scales everything at once, 0..1 (muting around rewarded adverts).
    void setListenerVolume(float volume);
    float listenerVolume() const { return listener_; }

    // Voices: one playing clip each. Sources call these.
    using VoiceId = uint32_t;
    /// Starts a clip after `delay` seconds; `volumeScale` multiplies the owner's volume.
    VoiceId start(std::shared_ptr<const AudioClip> clip, AudioSource* owner, float volumeScale, bool loop,
                  float delay = 0);
    void stop(VoiceId id);
    void stopAll(const AudioSource* owner);
    void pause(const AudioSource* owner, bool paused);
    bool active(VoiceId id) const;
    bool paused(VoiceId id) const;
    /// Seconds into the clip (wrapped when it loops), 0 for a voice that has ended.
    float time(VoiceId id) const;
    /// Whether the mixer itself is sounding the voice (false in silence and while paused).
    bool sounding(VoiceId id) const;
    /// The mixer volume of the voice's channel, 0..128 (before the mix's common headroom),
    /// or -1 when it has none.
    int mixerVolume(VoiceId id) const;
    /// Voices now playing or waiting to start.
    size_t voiceCount() const { return voices_.size(); }
    /// Mixer channels allocated (a pool that grows when all are busy).
    int channelCount() const { return channels_; }

    /// Moves the voices' clocks on by the frame's real time and frees finished ones.
    void endOfFrame() override;
    /// The same by a given amount of real time (tests, and the frame above).
    void tick(float realDelta);

    /// Bumped at each opening of the device: clips decode again for a new device.
    static int deviceGeneration();

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        Ref<AudioSource> owner;
        float scale = 1;
        bool loop = false;
        bool paused = false;
        bool waiting = false;  ///< delayed, not yet started
        float delay = 0;
        double time = 0;
        int channel = -1;
        int appliedVolume = -1;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void begin(Voice& v);
    void end(Voice& v);
    int freeChannel();
    bool streaming(const Voice& v) const { return v.channel == kStreamChannel; }
    static constexpr int kStreamChannel = -2;  ///< the voice sounds through the music stream
    /// Copies of one clip begun within this many seconds of each other sound together.
    static constexpr double kTogetherSeconds = 0.1;
    static constexpr int kMostTogether = 3;  ///< of them, this many are heard
    void applyVolume(Voice& v);

    World& world_;
    bool device_ = false;
    float listener_ = 1;
    int channels_ = 0;
    std::vector<bool> channelBusy_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    VoiceId streamVoice_ = 0;  ///< the voice the music stream plays, if any
};

/// Adds the audio service; `device` false (or no device) gives silence.
Audio& installAudio(Engine& engine, bool device);

}  // namespace eng
