#include "engine/audio/Audio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
/// Whether opening the device is worth trying: probing for sound on a machine without
/// any fills the terminal with the sound library's complaints.
bool soundServerLikely() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* sock : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / sock, ec)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    if (!cards || !std::getline(cards, line)) return false;
    return line.find("no soundcards") == std::string::npos;
}
}  // namespace
namespace {

constexpr int kRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects, safe on slow machines
// Every voice, music included, sounds 5 dB below its own level. The mixer adds voices in
// 16 bits and clips what goes over; the busiest moments of play (a kill among a row of
// coins while running, over the music) peaked near +4 dBFS at full gain.
constexpr float kMixGain = 0.56f;

int g_generation = 0;   // 0 while no device is open
int g_generations = 0;  // openings so far

std::vector<std::pair<const World*, Audio*>>& services() {
    static std::vector<std::pair<const World*, Audio*>> s;
    return s;
}

}  // namespace

int Audio::deviceGeneration() {
    return g_generation;
}

Audio::Audio(World& world, bool device) : world_(world) {
    services().emplace_back(&world, this);
    world.setHooks(this);
    if (!device) {
        log::info("audio: off; the game runs silently");
        return;
    }
    if (!SDL_getenv("SDL_AUDIODRIVER") && !soundServerLikely()) {
        log::info("audio: no sound card or sound server; the game runs silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("audio: no device ({}); the game runs silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        log::info("audio: no device ({}); the game runs silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
    g_generation = ++g_generations;
    channels_ = Mix_AllocateChannels(kFirstChannels);
    Mix_MasterVolume(int(std::lround(kMixGain * MIX_MAX_VOLUME)));
    channelBusy_.assign(size_t(channels_), false);
}

Audio::~Audio() {
    world_.removeHooks(this);
    std::erase_if(services(), [this](auto& p) { return p.second == this; });
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_generation = 0;
    }
}

Audio* Audio::of(const World& world) {
    for (auto& [w, a] : services())
        if (w == &world) return a;
    return nullptr;
}

void Audio::setListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.f, 1.f);
    for (auto& v : voices_)
        applyVolume(v);
}

Audio::Voice* Audio::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const Audio::Voice* Audio::find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int Audio::freeChannel() {
    for (int i = 0; i < channels_; ++i)
        if (!channelBusy_[size_t(i)]) return i;
    if (channels_ >= kMaxChannels) return -1;
    int grown = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    if (grown <= channels_) return -1;
    channels_ = grown;
    channelBusy_.resize(size_t(channels_), false);
    return freeChannel();
}

void Audio::applyVolume(Voice& v) {
    float owner = 1;
    if (AudioSource* s = v.owner.get()) owner = s->mute ? 0.f : std::clamp(s->volume, 0.f, 1.f);
    int level = int(std::lround(owner * v.scale * listener_ * MIX_MAX_VOLUME));
    level = std::clamp(level, 0, MIX_MAX_VOLUME);
    if (level == v.appliedVolume) return;
    v.appliedVolume = level;
    if (v.channel >= 0) Mix_Volume(v.channel, level);
    // The music stream has no master volume of its own: it takes the headroom here.
    if (streaming(v)) Mix_VolumeMusic(int(std::lround(level * kMixGain)));
}

void Audio::begin(Voice& v) {
    v.waiting = false;
    v.time = 0;
    if (!device_) return;
    if (v.clip->streams()) {
        Mix_Music* music = v.clip->music();
        if (!music) return;
        if (Voice* old = streamVoice_ ? find(streamVoice_) : nullptr) old->channel = -1;  // now silent
        v.appliedVolume = -1;
        v.channel = kStreamChannel;
        streamVoice_ = v.id;
        applyVolume(v);
        if (Mix_PlayMusic(music, v.loop ? -1 : 1) < 0) {
            log::debug("audio: cannot play {}: {}", v.clip->name(), Mix_GetError());
            v.channel = -1;
            streamVoice_ = 0;
        } else if (v.paused) {
            Mix_PauseMusic();
        }
        return;
    }
    Mix_Chunk* chunk = v.clip->chunk();
    if (!chunk) return;  // plays silently, keeping time
    // A burst of one sound (a boss's coins all caught in one moment) would add up past
    // full scale: copies begun together sound as one, louder; beyond a few, the rest keep
    // time silently.
    const int together = int(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& o) {
        return &o != &v && o.clip == v.clip && o.channel >= 0 && !o.waiting && o.time < kTogetherSeconds;
    }));
    if (together >= kMostTogether) return;
    int ch = freeChannel();
    if (ch < 0) {
        log::debug("audio: every channel is busy; {} plays silently", v.clip->name());
        return;
    }
    v.appliedVolume = -1;
    v.channel = ch;
    channelBusy_[size_t(ch)] = true;
    applyVolume(v);
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        log::debug("audio: cannot play {}: {}", v.clip->name(), Mix_GetError());
        channelBusy_[size_t(ch)] = false;
        v.channel = -1;
    } else if (v.paused) {
        Mix_Pause(ch);
    }
}

void Audio::end(Voice& v) {
    if (streaming(v)) {
        Mix_HaltMusic();
        streamVoice_ = 0;
        v.channel = -1;
    }
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        channelBusy_[size_t(v.channel)] = false;
        v.channel = -1;
    }
}

Audio::VoiceId Audio::start(std::shared_ptr<const AudioClip> clip, AudioSource* owner, float volumeScale,
                            bool loop, float delay) {
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.owner = owner;
    v.scale = volumeScale;
    v.loop = loop;
    v.delay = delay;
    v.waiting = delay > 0;
    voices_.push_back(std::move(v));
    if (!voices_.back().waiting) begin(voices_.back());
    return voices_.back().id;
}

void Audio::stop(VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) {
            end(voices_[i]);
            voices_.erase(voices_.begin() + long(i));
            return;
        }
}

void Audio::stopAll(const AudioSource* owner) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.owner.get() != owner) return false;
        end(v);
        return true;
    });
}

void Audio::pause(const AudioSource* owner, bool p) {
    for (auto& v : voices_) {
        if (v.owner.get() != owner || v.paused == p) continue;
        v.paused = p;
        if (v.channel >= 0) p ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
        if (streaming(v)) p ? Mix_PauseMusic() : Mix_ResumeMusic();
    }
}

bool Audio::active(VoiceId id) const {
    return find(id) != nullptr;
}

bool Audio::paused(VoiceId id) const {
    auto* v = find(id);
    return v && v->paused;
}

float Audio::time(VoiceId id) const {
    auto* v = find(id);
    if (!v || v->waiting) return 0;
    double len = v->clip->length();
    if (v->loop && len > 0) return float(std::fmod(v->time, len));
    return float(std::min(v->time, len));
}

bool Audio::sounding(VoiceId id) const {
    auto* v = find(id);
    if (v && streaming(*v)) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return v && v->channel >= 0 && Mix_Playing(v->channel) && !Mix_Paused(v->channel);
}

int Audio::mixerVolume(VoiceId id) const {
    auto* v = find(id);
    if (v && streaming(*v)) return v->appliedVolume;  // the stream's own level, before the headroom
    return v && v->channel >= 0 ? Mix_Volume(v->channel, -1) : -1;
}

void Audio::endOfFrame() {
    tick(world_.time().unscaledDelta);
}

void Audio::tick(float dt) {
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        // A voice whose source died (or was left by a destroyed object) ends with it.
        bool ownerGone = v.owner.key() != Ref<AudioSource>().key() && !v.owner;
        bool over = ownerGone;
        if (!over && !v.paused) {
            if (v.waiting) {
                v.delay -= dt;
                if (v.delay <= 0) begin(v);
            } else {
                v.time += dt;
                // Our clock decides the end, so timing is the same with or without a device.
                over = !v.loop && v.time >= v.clip->length();
            }
        }
        if (over) {
            end(v);
            voices_.erase(voices_.begin() + long(i));
            continue;
        }
        applyVolume(v);
        ++i;
    }
}

Audio& installAudio(Engine& engine, bool device) {
    if (auto* a = engine.service<Audio>()) return *a;
    return engine.addService<Audio>(engine.world(), device);
}

}  // namespace eng
