#pragma once
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

/// Plays a clip from its object; several sources (and one-shots) play at once. Music is
/// a looping source. A source stops when its object is deactivated or destroyed. Volume
/// and mute take effect within the frame, also on what already plays.
class AudioSource final : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1;  ///< 0..1
    bool loop = false;
    bool mute = false;  ///< keeps playing, silently
    bool playOnEnable = false;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void setClip(std::shared_ptr<AudioClip> c);
    /// Plays the clip from its start (restarting it when it already plays).
    void play();
    /// Plays the clip from its start after `seconds` of real time.
    void playDelayed(float seconds);
    /// Plays another clip once over whatever plays, at `volumeScale` of this volume.
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    void playOneShot(const Asset<AudioClip>& c, float volumeScale = 1) {
        playOneShot(std::static_pointer_cast<const AudioClip>(c.ptr), volumeScale);
    }
    /// Holds the clip and its one-shots where they are; unPause goes on from there.
    void pause();
    void unPause();
    /// Stops the clip and its one-shots.
    void stop();
    /// Whether the clip plays (or waits for its delay); false while paused.
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the clip.
    float time() const;
    /// The voice of the clip (0 when none), for asking the Audio service about it.
    Audio::VoiceId voice() const { return voice_; }

private:
    Audio* audio() const;
    Audio::VoiceId voice_ = 0;
};

}  // namespace eng
