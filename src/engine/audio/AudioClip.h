#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

/// A sound (WAV or OGG under assets/audio/), decoded into memory when the audio device
/// is open. Its length is known with or without a device, so that game timing does not
/// depend on having one.
class AudioClip {
public:
    AudioClip() = default;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds of one play-through.
    float length() const { return length_; }
    int sampleRate() const { return rate_; }  ///< of the file
    int channels() const { return channels_; }

    /// The decoded samples for the open device; null without one or when decoding failed.
    Mix_Chunk* chunk() const;
    /// Long clips (music) are not decoded whole but streamed from their file, one at a
    /// time: decoded for the device, half a minute of music takes several megabytes.
    bool streams() const { return length_ > kStreamSeconds; }
    static constexpr float kStreamSeconds = 12;
    /// The stream for the open device; null without one or when the file does not open.
    Mix_Music* music() const;

    /// Loads (and caches while in use) the clip at an asset path ("audio/coin.wav"; a path
    /// without an extension means ".wav").
    static std::shared_ptr<AudioClip> load(std::string_view path, std::string& error);
    /// Reads a clip from a file.
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, std::string_view name,
                                               std::string& error);

private:
    std::string name_;
    std::filesystem::path file_;
    float length_ = 0;
    int rate_ = 0, channels_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable Mix_Music* music_ = nullptr;
    mutable int musicDevice_ = 0;
    mutable int chunkDevice_ = 0;  ///< the device opening the chunk was decoded for
    mutable bool chunkFailed_ = false;
};

/// Registers the asset loader and component types of the audio module.
void registerAudioTypes();

}  // namespace eng
